/*
 * Runs the visible body of the runner: its animations, footsteps, dust, morph switch, and shadow
 * and heat shading. Awake attaches it to the presentation, through which crashes and resurrections
 * arrive as events, while boosts and speed are polled from the controller each frame. LoadSubChar
 * prepares the materials once the models are assigned and starts the menu idle; ActivateSubRun and
 * DeActivateSubRun then switch Update between the run and menu branches through Active. The rigid
 * body carries the physics, and CharacterPivot, which holds the figure, trails it with smoothing.
 * AnimTrg is the animation currently driven, and CanPlayAnim gates most of the steps.
 */
#include "game/core/Core_CharacterSubSc.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"
#include "game/menu/Menu_MainSc.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"
#include "game/utils/SmartLogger.h"

using engine::Animation;
using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// Property ids looked up once (a name's id never changes), not hashed again every frame.
int ShadowId() {
    static const int id = engine::Shader::PropertyToID("_Shadow");
    return id;
}
int HeatPowId() {
    static const int id = engine::Shader::PropertyToID("_HeatPow");
    return id;
}
} // namespace

namespace {
// Gives null both when the child is missing and when it has no particle system, so a model without
// some effect works as long as users test the pointer.
engine::ParticleSystem* ChildSystem(Transform* root, const char* name) {
    Transform* t = root->Find(name);
    return t ? t->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}
} // namespace

void Core_CharacterSubSc::Describe(engine::TypeBuilder& t) {
    t.Field("XAngleFactor", &Core_CharacterSubSc::XAngleFactor);
    t.Field("RunSpeedToXAngleSpeed", &Core_CharacterSubSc::RunSpeedToXAngleSpeed);
    t.Field("RunSpeedToYSmooth", &Core_CharacterSubSc::RunSpeedToYSmooth);
    t.Field("DeathCrushSpeedAnim", &Core_CharacterSubSc::DeathCrushSpeedAnim);
    t.Field("MorphFxAnim", &Core_CharacterSubSc::MorphFxAnim);
    t.Field("MorfFx", &Core_CharacterSubSc::MorfFx);
    t.Field("CharacterPivot", &Core_CharacterSubSc::CharacterPivot);
    t.Field("MorphShader", &Core_CharacterSubSc::MorphShaderName);
    t.Field("shader_Run", &Core_CharacterSubSc::RunShaderName);
    t.Field("shader_Menu", &Core_CharacterSubSc::MenuShaderName);
    t.Field("tex_MenuNoise", &Core_CharacterSubSc::MenuNoiseTexture);
    t.Field("shader_HeatColor", &Core_CharacterSubSc::shader_HeatColor);
    t.Method("LoadSubChar", &Core_CharacterSubSc::LoadSubChar);
    t.Method("Anim_Spawn", &Core_CharacterSubSc::Anim_Spawn);
    t.Method("UpdateParticelse", &Core_CharacterSubSc::UpdateParticelse);
    t.Method("AnimateCharChangeIn", &Core_CharacterSubSc::AnimateCharChangeIn);
    t.Method("AnimateCharChangeOut", &Core_CharacterSubSc::AnimateCharChangeOut);
}

void Core_CharacterSubSc::Awake() {
    GameInfo::PlayerSubSc = this;
    RunnerPresentation::Of(*gameObject()).Attach(*this);
    auto& shaders = engine::ShaderLibrary::Shared();
    MorphShader = shaders.Find(MorphShaderName);
    shader_Run = shaders.Find(RunShaderName);
    shader_Menu = shaders.Find(MenuShaderName);
    // A missing shader is only logged; set-up continues with the null pointer.
    if (!MorphShader || !shader_Run || !shader_Menu)
        engine::Log::Error("CharacterSubController: shader missing (" + MorphShaderName + ", " +
                           RunShaderName + ", " + MenuShaderName + ")");
    tex_MenuNoise = MenuNoiseTexture.empty() ? engine::Texture::CreateNoise(64, 11)
                                             : engine::Texture::Load(MenuNoiseTexture);
    body_ = gameObject()->GetComponent<engine::Rigidbody>();
}

void Core_CharacterSubSc::OnDestroy() {
    // Cleared only while it still points here, so a newer body that has already registered itself
    // isn't wiped out by the old one's destruction.
    if (GameInfo::PlayerSubSc == this) GameInfo::PlayerSubSc = nullptr;
}

void Core_CharacterSubSc::OnCrush(CrushKind kind) {
    // Only a crash from the back has its own animation; a fall is played like a frontal crash.
    if (kind == CrushKind::Back)
        Anim_BackCrush();
    else
        Anim_Crush();
}

void Core_CharacterSubSc::OnResurrected() {
    RessurectMorph();
    Anim_Ressurect();
}

void Core_CharacterSubSc::Start() {
    FindPartners();
    GroundDust = ChildSystem(transform(), "GroundDust");
    JumpRocks = ChildSystem(transform(), "JumpRocks");
    SlideDust = ChildSystem(transform(), "SlideDust");
    SlideRocks = ChildSystem(transform(), "SlideRocks");
    // Particles follow the animation state by polling about three times a second, so dust may
    // start or stop up to 0.3 seconds after the clip changes.
    InvokeRepeating([this] { UpdateParticelse(); }, 0, 0.3f, "UpdateParticelse");
}

// Called from Start, LoadSubChar and ActivateSubRun, whichever comes first. Only empty pointers
// are filled, so references set in the scene are kept and repeated calls do no harm.
void Core_CharacterSubSc::FindPartners() {
    if (!CC)
        CC = engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    if (!CR) CR = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    if (!CharacterPivot) {
        engine::GameObject* pivot = engine::GameObject::FindIncludingInactive(SceneNames::CharacterPivot);
        CharacterPivot = pivot ? pivot->transform() : nullptr;
    }
    if (!MorfFx) {
        engine::GameObject* ring = engine::GameObject::FindIncludingInactive(SceneNames::MorfFx);
        MorfFx = ring ? ring->transform() : nullptr;
    }
    // The ring's renderer is expected on its first child, or on the object itself when it has no
    // children. The material is fetched once and kept.
    if (MorfFx && !ringMat_) {
        Transform* mesh = MorfFx->childCount() > 0 ? MorfFx->GetChild(0) : MorfFx;
        if (auto* r = mesh->gameObject()->GetComponent<engine::MeshRenderer>()) ringMat_ = r->material();
    }
}

float Core_CharacterSubSc::RunSpeed() const {
    return CC ? CC->RunSpeed : 0;
}

bool Core_CharacterSubSc::Dead() const {
    return CC && CC->Dead;
}

void Core_CharacterSubSc::ActiveFx(float& scale, engine::Color& color) const {
    scale = 1;
    color = engine::Color::white();
    // This test has to come before the clamp: with an empty list the upper bound would be -1,
    // below the lower bound, which std::clamp doesn't allow. The defaults, scale 1 and white, then
    // stand.
    if (!CR || CR->CharacterData.empty()) return;
    // An index outside the list falls back to the nearest end: with five characters, 7 becomes 4
    // and -1 becomes 0.
    const int i = std::clamp(CR->ActiveChar, 0, static_cast<int>(CR->CharacterData.size()) - 1);
    scale = CR->CharacterData[static_cast<std::size_t>(i)].FxScale;
    color = CR->CharacterData[static_cast<std::size_t>(i)].FxColor;
}

// ---------------------------------------------------------------- set-up and modes

void Core_CharacterSubSc::LoadSubChar() {
    FindPartners();
    // The controller learns here whether a morph model exists, so the models must be assigned
    // before this method is called.
    if (CC) CC->CanMorf = MorfMesh != nullptr;
    // Each material is taken from its renderer only once; later calls keep the one already held,
    // and the shader and shadow changes keep going to the same object.
    if (CharacterRen && !CharacterMat) CharacterMat = CharacterRen->material();
    if (MorfRen && !MorfMat) MorfMat = MorfRen->material();
    if (CharacterMat) Char_Texture = CharacterMat->mainTexture();
    if (MorfMat) Morph_Texture = MorfMat->mainTexture();
    AnimTrg = CharacterAnim;
    RunnerPresentation::Of(*gameObject())
        .OnModelsLoaded(CharacterMesh ? CharacterMesh->transform() : nullptr,
                        MorfMesh ? MorfMesh->transform() : nullptr);
    StartRoutine(SartSpawnloop());
}

engine::Routine Core_CharacterSubSc::SartSpawnloop() {
    CanPlayAnim = true;
    AnimTrg = CharacterAnim;
    if (AnimTrg) AnimTrg->Play("IdleSpawn");
    // Shadow and heat casters may affect the figure again from here on.
    CanShadowCast = CanHeatCast = true;
    ChangeShader(2);
    faceMenuCamera_ = true;
    // Places the figure on the body at a fixed heading; MenuFrame then turns it gradually from
    // there towards the camera.
    if (CharacterPivot)
        CharacterPivot->SetPositionAndRotation(transform()->position(), Quaternion::Euler(0, 270, 0));
    co_await engine::WaitForSeconds(0.1f);
    // MenuFrame starts checking for a wrong shader only after this short delay.
    idleShaderCheck = true;
}

void Core_CharacterSubSc::ActivateSubRun() {
    FindPartners();
    // Must precede Anim_Run, which returns without doing anything while this flag is false.
    CanPlayAnim = true;
    Anim_Run();
    Active = true;
    if (body_) body_->SetUseGravity(true);
    idleShaderCheck = false;
}

void Core_CharacterSubSc::DeActivateSubRun() {
    ShowModel(MorfMesh, false);
    ShowModel(CharacterMesh, true);
    AnimTrg = CharacterAnim;
    // Reset together with the models. If it stayed true, the next run would take the morph as
    // already started and skip it for a new boost.
    BoostMorfSwitch = false;
    if (body_) {
        // The velocity is cleared as well as gravity, since a body without gravity would keep
        // drifting at its last speed.
        body_->SetVelocity(Vector3::zero());
        body_->SetUseGravity(false);
    }
    Active = false;
    StartRoutine(SartSpawnloop());
}

void Core_CharacterSubSc::ShowModel(engine::GameObject* model, bool show) {
    // Touches the object only when its state really changes, so repeated calls don't trigger
    // activation again.
    if (model && model->activeSelf() != show) model->SetActive(show);
}

// ---------------------------------------------------------------- every frame

void Core_CharacterSubSc::Update() {
    const float dt = engine::Time::deltaTime();
    if (Active)
        RunFrame(dt);
    else
        MenuFrame(dt);
}

void Core_CharacterSubSc::RunFrame(float dt) {
    const float speed = RunSpeed();
    if (CharacterPivot) {
        const Vector3 b = transform()->position();
        Vector3 p = CharacterPivot->position();
        // Only the height is smoothed; x and z are copied below so the figure never lags behind on
        // the track. With a frame of 0.02 seconds and a curve value of 10, a fifth of the gap
        // closes: 0.5 units shrink to 0.4. The clamp keeps a long frame from overshooting.
        p.y += (b.y - p.y) * Mathf::Clamp01(dt * RunSpeedToYSmooth.Evaluate(speed));
        p.x = b.x;
        p.z = b.z;
        const float yaw = transform()->eulerAngles().y;
        // DeltaAngle turns the stored angle into a signed one before scaling. A CharX_targetX of
        // 350 counts as -10, and with a factor of 0.5 the target pitch is 5 degrees.
        const float target = -Mathf::Clamp01(XAngleFactor) * Mathf::DeltaAngle(0, CharX_targetX);
        // Euler angles may be read back as 350 instead of -10; the signed form keeps the pitch
        // near zero, so it eases over the short way.
        float pitch = Mathf::DeltaAngle(0, CharacterPivot->eulerAngles().x);
        pitch +=
            Mathf::DeltaAngle(pitch, target) * Mathf::Clamp01(dt * RunSpeedToXAngleSpeed.Evaluate(speed));
        CharacterPivot->SetPositionAndRotation(p, Quaternion::Euler(pitch, yaw, 0));
    }
    // The clip speeds are rewritten only when the run speed changes. A speed of 1.5 plays the run
    // clip at 1.1, so the legs speed up much less than the track does.
    if (speed != StoredRunSpeed) {
        StoredRunSpeed = speed;
        for (Animation* a : {CharacterAnim, MorfAnim})
            if (engine::AnimationState* run = a ? a->State("Run") : nullptr) run->speed = 0.8f + 0.2f * speed;
    }
    if (CC) {
        // BoostMorfSwitch remembers the form already asked for, so each boost starts the morph
        // once rather than every frame. The way back also happens on death, because ResetStatus
        // sets the timer to 0.
        if (CC->ActiveBoostTime > 0 && !BoostMorfSwitch) {
            BoostMorfSwitch = true;
            StartRoutine(Anim_MorfForm());
        } else if (CC->ActiveBoostTime <= 0 && BoostMorfSwitch) {
            BoostMorfSwitch = false;
            Anim_MorfCharacter();
        }
    }
    if (body_) {
        Vector3 v = body_->velocity();
        // Limits falling and rising speed: -3.1 becomes -2, while the default jump velocity of
        // 1.75 passes unchanged. The body is written to only when the limit applies.
        const float clamped = Mathf::Clamp(v.y, -2.0f, 2.5f);
        if (clamped != v.y) {
            v.y = clamped;
            body_->SetVelocity(v);
        }
    }
    UpdateShadow();
}

// A model faces its pivot's -z (models face their +z and sit turned by 180 degrees on the pivot), so
// the heading that shows the figure's face points the pivot's -z at the camera.
float Core_CharacterSubSc::MenuYaw() const {
    const float body = transform()->eulerAngles().y;
    // Without a camera, or once the start of the run has been triggered, the figure takes the
    // body's heading. CharacterPivot is used unchecked below, so the caller must have tested it,
    // as MenuFrame does.
    if (!faceMenuCamera_ || !GameInfo::MainCamera) return body;
    const Vector3 d = GameInfo::MainCamera->transform()->position() - CharacterPivot->position();
    // A camera straight above or below gives no horizontal direction to turn to, so the body's
    // heading is used.
    if (d.x * d.x + d.z * d.z < 1e-6f) return body;
    // Both components are negated because the pivot's back is what must point at the camera. A
    // camera 5 units towards -z gives a yaw of 0; one 3 units towards +x gives -90.
    return std::atan2(-d.x, -d.z) * Mathf::Rad2Deg;
}

void Core_CharacterSubSc::MenuFrame(float dt) {
    if (CharacterPivot) {
        const float s = GameInfo::MainMenu ? GameInfo::MainMenu->SipeStatus : 0;
        // The menu's swipe value moves the figure aside and along z: at 1 the target is (0.2, 0,
        // 1). The clamped frame time is the share covered per frame, so the figure glides there
        // over several seconds.
        Vector3 p = Vector3::Lerp(CharacterPivot->position(), Vector3{0.2f * s, 0, s}, Mathf::Clamp01(dt));
        // Height isn't eased but taken straight from the body, replacing the 0 in the target.
        p.y = transform()->position().y;
        float yaw = CharacterPivot->eulerAngles().y;
        if (GameInfo::MainMenu) yaw += Mathf::DeltaAngle(yaw, MenuYaw()) * Mathf::Clamp01(dt * 6);
        CharacterPivot->SetPositionAndRotation(p, Quaternion::Euler(0, yaw, 0));
    }
    // Repairs the look if something else has put a different shader on the character while it
    // stands in the menu.
    if (idleShaderCheck && CharacterMat && CharacterMat->shader() != shader_Menu) {
        SmartLogger::Log("Shader Checl detected wrong shader.");
        ChangeShader(2);
    }
    UpdateShadow();
}

// ---------------------------------------------------------------- animation steps

void Core_CharacterSubSc::Anim_Run() {
    if (!CanPlayAnim) return;
    Sound::PlayFootsteps();
    if (AnimTrg) AnimTrg->CrossFade("Run", 0.25f);
}

void Core_CharacterSubSc::Anim_Jump() {
    if (!CanPlayAnim || !AnimTrg) return;
    // Leaving a slide gets a longer blend than leaving a run, 0.25 against 0.1 seconds, as the two
    // poses lie further apart.
    AnimTrg->CrossFade("Jump", AnimTrg->IsPlaying("Slide") ? 0.25f : 0.1f);
    Sound::StopFootsteps();
    if (engine::AnimationState* jump = AnimTrg->State("Jump")) jump->speed = 0.75f;
}

void Core_CharacterSubSc::Anim_Land() {
    if (!CanPlayAnim) return;
    if (AnimTrg) AnimTrg->CrossFade("Run", 0.15f);
    Sound::PlayFootsteps();
    if (GroundDust) GroundDust->Emit(3);
    if (JumpRocks) JumpRocks->Emit(5);
}

// Returns how long the slide should last in seconds, or 0 when nothing can be played. For a clip
// of 0.8 seconds a fresh slide lasts 0.6; one started during another jumps to 0.16 and lasts 0.4.
float Core_CharacterSubSc::Anim_Slide() {
    if (!CanPlayAnim) return 0;
    Sound::PlayCharacterSlide();
    float seconds = 0;
    if (AnimTrg) {
        engine::AnimationState* slide = AnimTrg->State("Slide");
        const float length = slide ? slide->length() : 0;
        // Has to be asked before CrossFade, which starts the clip itself and would make every
        // slide look like a repeated one.
        if (AnimTrg->IsPlaying("Slide")) {
            AnimTrg->CrossFade("Slide", 0.5f);
            if (slide) slide->time = 0.2f * length;
            seconds = 0.5f * length;
        } else {
            AnimTrg->CrossFade("Slide", 0.1f);
            seconds = 0.75f * length;
        }
    }
    Sound::StopFootsteps();
    return seconds;
}

void Core_CharacterSubSc::Anim_Slip() {
    if (!CanPlayAnim) return;
    // Blended in on top of the current clip instead of cross-faded, so the run isn't replaced by
    // the stumble.
    if (AnimTrg) AnimTrg->Blend("Slip", 1);
    Sound::PlayGolem();
}

// Unlike the other steps this ignores CanPlayAnim, so a crash is shown and heard in any state.
void Core_CharacterSubSc::Anim_Crush() {
    Sound::StopAllLoops();
    Sound::PlayCharacterHit();
    if (SlideRocks) SlideRocks->Stop();
    // Both models get a death clip, whichever is visible at the time. The character picks one at
    // random, with a draw below 6 giving Dead_2.
    if (CharacterAnim)
        CharacterAnim->CrossFade(engine::Random::Range(0, 10) < 6 ? "Dead_2" : "Dead_1", 0.25f);
    if (MorfAnim) MorfAnim->CrossFade("Dead_1", 0.25f);
}

void Core_CharacterSubSc::Anim_BackCrush() {
    Sound::StopAllLoops();
    Sound::PlayCharacterHit();
    if (SlideRocks) SlideRocks->Stop();
    // The clip names don't match between the models: the character's Dead_3 goes with the morph's
    // Dead_2.
    if (CharacterAnim) CharacterAnim->CrossFade("Dead_3", 0.25f);
    if (MorfAnim) MorfAnim->CrossFade("Dead_2", 0.25f);
}

void Core_CharacterSubSc::Anim_IdleSpawn() {
    if (AnimTrg) AnimTrg->Play("IdleSpawn");
}

void Core_CharacterSubSc::Anim_Spawn() {
    // From here MenuYaw returns the body's heading, so the figure turns from the camera to the
    // running direction while the spawn clip plays.
    faceMenuCamera_ = false;
    if (AnimTrg) AnimTrg->Play("Spawn");
    StartRoutine(AnimateStartRun());
    RunnerPresentation::Of(*gameObject()).OnSpawn();
}

// ---------------------------------------------------------------- particles, shadow and heat

void Core_CharacterSubSc::UpdateParticelse() {
    if (!CanPlayAnim || !AnimTrg) return;
    const bool sliding = AnimTrg->IsPlaying("Slide");
    for (engine::ParticleSystem* p : {SlideDust, SlideRocks}) {
        if (!p) continue;
        // Jump is tested first because during a cross-fade both clips can count as playing, and
        // slide dust must not appear in the air.
        if (AnimTrg->IsPlaying("Jump")) {
            p->Stop(true);
        } else if (sliding) {
            // An effect that is already running is left alone, so a long slide doesn't restart it
            // at every poll.
            if (!p->isPlaying()) p->Play();
        } else {
            p->Stop();
        }
    }
}

void Core_CharacterSubSc::UpdateShadow() {
    const float dt = engine::Time::deltaTime();
    const Vector3 at = CharacterPivot ? CharacterPivot->position() : transform()->position();
    auto inside = [&](bool can, const Vector3& pos, float r) {
        return can && pos.x + pos.y != 0 && Vector3::Distance(at, pos) < r;
    };
    const bool run = GameInfo::SessionInProgress;
    // Eases towards 0.41 inside the caster's radius and back to 1 outside. With a frame of 0.02
    // seconds the step is 30 percent, so a value of 1 drops to 0.823 in the first frame.
    ShadowAnim = Mathf::Lerp(ShadowAnim, inside(CanShadowCast, ShadowCasterPos, ShadowCasterR) ? 0.41f : 1.0f,
                             Mathf::Clamp01(15 * dt));
    // Outside a session a second step pulls the value back to full brightness, even if the last
    // caster is still in range.
    if (!run) ShadowAnim = Mathf::Lerp(ShadowAnim, 1.0f, Mathf::Clamp01(10 * dt));
    // The shaded target of 0.41 lies just above this lower limit, so a fully shaded figure still
    // gets its value written. Once the value reaches 1 the writes stop.
    if (ShadowAnim > 0.4f && ShadowAnim < 1) {
        for (const auto& m : {CharacterMat, MorfMat})
            if (m) m->SetFloat(ShadowId(), ShadowAnim);
    }
    HeatAnim = Mathf::Lerp(HeatAnim, inside(CanHeatCast, HeatCasterPos, HeatCasterR) ? HeatCasterPow : 0.0f,
                           Mathf::Clamp01(10 * dt));
    if (!run) HeatAnim = Mathf::Lerp(HeatAnim, 0.0f, Mathf::Clamp01(10 * dt));
    // The material isn't touched while there is practically no heat; the last value written before
    // that is already close to 0.
    if (HeatAnim > 0.001f && HeatAnim < 1) {
        if (CharacterMat) CharacterMat->SetFloat(HeatPowId(), HeatAnim);
        // The morph model shows only 40 percent of the heat: 0.5 on the character is 0.2 here.
        if (MorfMat) MorfMat->SetFloat(HeatPowId(), 0.4f * HeatAnim);
    }
}

REGISTER_COMPONENT(Core_CharacterSubSc);
