/*
 * Takes a soul from first touch to credit. A trigger contact either starts the magnet pull or goes
 * straight to Collect; the pull also ends in Collect, which moves the soul in front of the HUD
 * camera and starts the flight that Update finishes by crediting the runner. Alongside this,
 * SlowUpdate takes back souls that were passed or that remain after the session. PickUpAnim and
 * MagnetPickAnim hold the stage, and ReturnToPool clears both so that a reused soul can be touched
 * again.
 */
#include "game/collectibles/Core_CoinSc.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Core_CoinSc);

using engine::Vector3;

namespace {

Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
    const Vector3 d = to - from;
    const float len = d.magnitude();
    // A step that would reach or pass the target lands exactly on it, so the soul cannot swing
    // back and forth around the runner.
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}

} // namespace

void Core_CoinSc::Describe(engine::TypeBuilder& t) {
    t.Field("Level", &Core_CoinSc::Level);
    t.Field("coinLevelMesh", &Core_CoinSc::coinLevelMesh);
}

void Core_CoinSc::SetLevel(int trg) {
    if (trg < 1 || trg > 3) return;
    Level = trg;
    // Level 2 shows entry 1 and hides the others; empty entries are skipped.
    for (std::size_t i = 0; i < coinLevelMesh.size(); ++i)
        if (coinLevelMesh[i]) coinLevelMesh[i]->SetActive(static_cast<int>(i) == trg - 1);
}

void Core_CoinSc::Start() {
    // Staggered so that a line of souls does not check in the same frame.
    // A soul waiting in the pool does not check (its magnet radius is set when it comes out).
    InvokeRepeatingWhileActive([this] { SlowUpdate(); }, engine::Random::Range(0.0f, CheckInterval),
                               CheckInterval, "SlowUpdate");
    // The scene's HUD camera and game camera (the registry keeps the scene-camera wrappers).
    if (engine::GameObject* gui = engine::GameObject::Find(SceneNames::GuiCamera))
        GuiCam = gui->GetComponent<engine::Camera>();
    if (engine::GameObject* cam = engine::GameObject::Find(SceneNames::MainCamera))
        MainCam = cam->GetComponent<engine::Camera>();
    MyCollider = GetComponent<engine::SphereCollider>();
    // SyncMagnet puts this radius back when the magnet runs out.
    if (MyCollider) OriginTriggerRad = MyCollider->radius();
}

void Core_CoinSc::Update() {
    const float now = engine::Time::time();
    if (PickUpAnim) {
        // 0.2 s after Collect t is 0.5, half way; the clamp holds the soul at the counter in the
        // frame where t passes 1.
        const float t = (now - AnimTimer) * FlightRate;
        transform()->SetPosition(Vector3::Lerp(AnimStartPont, AnimEndPont, engine::Mathf::Clamp01(t)));
        if (t > 1) {
            PickUpAnim = false;
            ReturnToPool();
            // Level is read after the soul went back to the pool, so ReturnCoin must leave it
            // unchanged.
            if (GameInfo::PlayerSc) GameInfo::PlayerSc->CoinPickUp(Level);
        }
    } else if (MyMesh) {
        MyMesh->Rotate(Vector3{0, RotSpeed * engine::Time::deltaTime(), 0});
    }
    if (MagnetPickAnim && GameInfo::CharT) {
        const Vector3 target = GameInfo::CharT->position() + Vector3{0, 0.11f, 0};
        // The pull is 0.5 units a second faster than the run, so the soul gains on a runner who
        // moves away from it.
        const float speed = (GameInfo::PlayerSc ? GameInfo::PlayerSc->RunSpeed : 0) + 0.5f;
        transform()->SetPosition(
            MoveTowards(transform()->position(), target, speed * engine::Time::deltaTime()));
        // The distance is compared squared: 0.025 means about 0.16 units.
        if ((transform()->position() - target).sqrMagnitude() < 0.025f) {
            MagnetPickAnim = false;
            Collect();
        }
    }
}

void Core_CoinSc::OnTriggerEnter(engine::Collider*) {
    // A soul already pulled or in flight ignores further contacts, which would otherwise restart
    // the flight and play the sound again.
    if (PickUpAnim || MagnetPickAnim || !gameObject()->activeInHierarchy()) return;
    if (MagnetSwitch)
        MagnetPickAnim = true;
    else
        Collect();
}

void Core_CoinSc::Collect() {
    Sound::PlayCoin();
    PickUpAnim = true;
    AnimTimer = engine::Time::time();
    Vector3 start = transform()->position();
    Vector3 end = start;
    // Without both cameras and the runner, start and end stay equal: the soul waits in place for
    // the flight time and is still credited.
    if (GuiCam && MainCam && GameInfo::CharT) {
        const Vector3 charPoint = GameInfo::CharT->position() + Vector3{0, 0.11f, 0};
        const Vector3 trg = GameInfo::Coin_CoinAnimTrg;
        // Both flight ends lie on the HUD's plane, at the depth the HUD gives with the counter.
        const float depth = trg.z != 0 ? trg.z : 1.0f;
        // The runner's point goes to the screen through the game camera and back to the world
        // through the HUD camera, so the flight starts where the runner is seen. The counter's x
        // and y are viewport coordinates.
        Vector3 screen = MainCam->WorldToScreenPoint(charPoint);
        screen.z = depth;
        start = GuiCam->ScreenToWorldPoint(screen);
        end = GuiCam->ViewportToWorldPoint(Vector3{trg.x, trg.y, depth});
    }
    transform()->SetPosition(start);
    AnimStartPont = start;
    AnimEndPont = end;
}

void Core_CoinSc::SlowUpdate() {
    const bool active = gameObject()->activeInHierarchy();
    // Measured in the runner's own space: x of -1.5 is taken back, -0.5 stays. A soul in flight is
    // exempt because its position then belongs to the HUD camera's view.
    if (active && !PickUpAnim && GameInfo::PlayerT &&
        GameInfo::PlayerT->InverseTransformPoint(transform()->position()).x < -1) {
        ReturnToPool();
        return;
    }
    SyncMagnet();
    if (active && !GameInfo::SessionInProgress) ReturnToPool();
}

void Core_CoinSc::OnEnable() {
    SyncMagnet();
}

void Core_CoinSc::SyncMagnet() {
    // MagnetSwitch remembers which radius was applied last, so the collider is changed only when
    // the boost starts or ends.
    if (!MagnetSwitch && GameInfo::Coin_BoostMagnet > 0) {
        MagnetSwitch = true;
        if (MyCollider) MyCollider->SetRadius(MagnetRadius);
    } else if (MagnetSwitch && GameInfo::Coin_BoostMagnet == 0) {
        MagnetSwitch = false;
        if (MyCollider) MyCollider->SetRadius(OriginTriggerRad);
    }
}

void Core_CoinSc::ReturnToPool() {
    MagnetPickAnim = false;
    PickUpAnim = false;
    if (Owner)
        Owner->ReturnCoin(this);
    else
        gameObject()->SetActive(false);
}
