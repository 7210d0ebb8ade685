/*
 * Keeps a chasing model behind the runner. Waking makes or finds the model, collects its renderers
 * and hides them; starting looks up the runner and attaches to the presentation hub. From then on
 * Update reads the runner's state each frame, decides visibility and eases distance and position.
 * The jump and kill routines run beside it: the jump only stamps JumpTimer, which Update turns
 * into height.
 */
#include "game/core/Core_GolemSc.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"
#include "game/utils/SceneNames.h"

using engine::Mathf;
using engine::Transform;
using engine::Vector3;

void Core_GolemSc::Describe(engine::TypeBuilder& t) {
    t.Field("JumpAnim", &Core_GolemSc::JumpAnim);
    t.Field("Model", &Core_GolemSc::Model);
    t.Method("ResMove", &Core_GolemSc::ResMove);
    t.Method("Anim_Kill", &Core_GolemSc::Anim_Kill);
    t.Method("Anim_Jump", &Core_GolemSc::Anim_Jump);
}

void Core_GolemSc::Awake() {
    if (transform()->childCount() == 0 && !Model.empty()) {
        engine::Scene* scene = gameObject()->scene();
        if (engine::GameObject* model = scene ? scene->LoadTemplate(Model) : nullptr)
            scene->Instantiate(model, transform(), false);
        else
            engine::Log::Error("Golem: model \"" + Model + "\" not found");
    }
    if (transform()->childCount() > 0) {
        Transform* model = transform()->GetChild(0);
        MyAnimator = model->gameObject()->GetComponent<engine::Animation>();
        if (!MyAnimator) MyAnimator = model->gameObject()->GetComponentInChildren<engine::Animation>(true);
        // Hidden most of the run: no pose is sampled while no part is drawn.
        if (MyAnimator) MyAnimator->SetCullingType("BasedOnRenderers");
        parts_ = model->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true);
    }
    if (Transform* mesh = transform()->Find(SceneNames::GolemMesh))
        Myrender = mesh->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!Myrender)
        for (engine::MeshRenderer* r : parts_)
            if (r->gameObject()->name == SceneNames::GolemMesh) Myrender = r;
    // Has to follow the lookups above, because Show reaches only the renderers already held in
    // Myrender and parts_.
    Show(false);
}

void Core_GolemSc::Start() {
    FindPartners();
}

// Can be called repeatedly: each lookup is retried only while its result is missing, and attached_
// keeps the hub from getting this object twice.
void Core_GolemSc::FindPartners() {
    if (!CC)
        CC = engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    if (CC && !CT) CT = CC->transform();
    if (!attached_)
        if (RunnerPresentation* hub = RunnerPresentation::OfScene()) {
            hub->Attach(*this);
            attached_ = true;
        }
}

// Only renderers are switched, so a hidden golem keeps following and is already in place when it
// appears.
void Core_GolemSc::Show(bool show) {
    shown_ = show;
    if (Myrender) Myrender->SetEnabled(show);
    for (engine::MeshRenderer* r : parts_)
        r->SetEnabled(show);
}

// Skips the smoothing in Update. ActiveDistance keeps its value, so the next frames ease on from
// there.
void Core_GolemSc::ResMove() {
    FindPartners();
    if (CT) transform()->SetPosition(CT->TransformPoint({-0.8f, 0, 0}));
}

// The fade to idle starts at 90% of the clip: a 2 s clip waits 1.8 s. Kills is raised even without
// an animation.
engine::Routine Core_GolemSc::Anim_Kill() {
    ++Kills;
    if (!MyAnimator) co_return;
    MyAnimator->CrossFade("killing", 0.25f);
    const engine::AnimationState* kill = MyAnimator->State("killing");
    co_await engine::WaitForSeconds(0.9f * (kill ? kill->length() : 0));
    MyAnimator->CrossFade("Idle", 0.25f);
}

engine::Routine Core_GolemSc::Anim_Jump() {
    co_await engine::WaitForSeconds(0.2f);
    if (MyAnimator) MyAnimator->Blend("Jump", 1);
    JumpTimer = engine::Time::time();
}

void Core_GolemSc::Update() {
    if (!CC || !CT) return;
    const float dt = engine::Time::deltaTime();
    Active = CC->SlipStatus;
    Turn = CC->NextCorner && CC->DistanceToTurn < 1.5f;

    const float behind = -CT->InverseTransformPoint(transform()->position()).x;
    // The resting distance of 0.8 lies past this 0.75 limit, so after a stumble the golem stays
    // drawn until it has dropped back.
    if (!GameInfo::SessionInProgress || (shown_ && !Active && behind > 0.75f)) {
        if (shown_) Show(false);
    } else if (Active && !shown_) {
        Show(true);
        ++Shows;
        if (MyAnimator) MyAnimator->Play("Run");
    }

    // A corner outranks death: with Turn set the golem keeps to 0.8 even if the runner is dead.
    const float target = (!Active || Turn) ? 0.8f : (CC->Dead ? 0.1f : 0.3f);
    ActiveDistance += (target - ActiveDistance) * Mathf::Clamp01(3 * dt);

    // The curve's key count stands for its duration in seconds.
    const float sinceJump = engine::Time::time() - JumpTimer;
    // JumpTimer starts at -1000, so the height is 0 until a first jump.
    const float h = sinceJump < static_cast<float>(JumpAnim.length()) ? JumpAnim.Evaluate(sinceJump) : 0;

    const Vector3 aim = CT->TransformPoint({-ActiveDistance, h, 0});
    Vector3 p = transform()->position();
    const float kxz = Mathf::Clamp01(12 * dt);
    p.x += (aim.x - p.x) * kxz;
    p.z += (aim.z - p.z) * kxz;
    // Height follows faster than the ground position: at 0.02 s it closes half the gap, against
    // 0.24 sideways and forward.
    p.y += (aim.y - p.y) * Mathf::Clamp01(25 * dt);
    transform()->SetPositionAndRotation(p, CT->rotation());
}

REGISTER_COMPONENT(Core_GolemSc);
