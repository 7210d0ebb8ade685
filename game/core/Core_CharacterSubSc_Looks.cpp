// The body's looks: which shader and properties each model's material gets in the menu, in the run,
// during the morph dissolve both ways, the resurrection dissolve and the menu fades.
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/GameInfo.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// A morph shows the normal model in front of the beast, and the ring in front of both.
constexpr int kNormalMorphQueue = 2999;
// The normal model's 2999 and the beast's 3001 matter only during a morph; ChangeShader puts
// either one back to 2000 once the run look returns.
constexpr int kBeastMorphQueue = 3001;
constexpr int kRingQueue = 3002;
// The normal model's dissolve line passes its feet at t = 4/7.
constexpr float kHideAt = 4.0f / 7.0f;
} // namespace

// An index other than 1, 2 or 3 changes nothing, and a model without a material is skipped
// silently. The shader goes on first, then the properties that look needs, so a dissolve that left
// its own shader behind is fully replaced by one call.
void Core_CharacterSubSc::ChangeShader(int index) {
    if (index == 1 || index == 3) {
        const auto& mat = index == 1 ? CharacterMat : MorfMat;
        if (!mat) return;
        mat->SetShader(shader_Run);
        mat->SetTexture("_MainTex", index == 1 ? Char_Texture : Morph_Texture);
        mat->SetFloat("_Shadow", 1);
        mat->SetColor("_HeatColor", shader_HeatColor);
        // A morph leaves the material at queue 2999 or 3001, so the run look has to set its own
        // queue again.
        mat->SetRenderQueue(2000);
    } else if (index == 2) {
        if (!CharacterMat) return;
        float scale = 1;
        engine::Color glow;
        // ActiveFx writes through both references; the 1 and the default colour above are what it
        // starts from.
        ActiveFx(scale, glow);
        CharacterMat->SetShader(shader_Menu);
        CharacterMat->SetTexture("_MainTex", Char_Texture);
        CharacterMat->SetTexture("_GhostTex", tex_MenuNoise);
        CharacterMat->SetFloat("_VertexPush", scale * 0.002f);
        // These two blends are the resting menu values, the same 0.6 and 1 that
        // AnimateCharChangeIn ends on.
        CharacterMat->SetFloat("_Blend", 0.6f);
        CharacterMat->SetFloat("_Blend2", 1);
        CharacterMat->SetFloat("_Hide", 1);
        CharacterMat->SetColor("_Glow", glow);
    }
}

// Resets both dissolve properties, so each effect starts from known values whatever the last one
// left. The callers then animate one of the two: the morphs move _MiddlePos, the resurrection
// shrinks or grows _Higth.
void Core_CharacterSubSc::SetMorphLook(const std::shared_ptr<engine::Material>& mat,
                                       const std::shared_ptr<engine::Texture>& tex, int queue) {
    if (!mat) return;
    mat->SetShader(MorphShader);
    mat->SetTexture("_MainTex", tex);
    mat->SetFloat("_Higth", 0.3f);
    mat->SetFloat("_MiddlePos", 0);
    mat->SetRenderQueue(queue);
}

// A model without the clip keeps playing what it has. The error is logged only when the caller
// passes a text, so a null for missing marks a clip that may be absent.
void Core_CharacterSubSc::CrossFadeIfAny(engine::Animation* anim, const char* clip, float fade,
                                         const char* missing) {
    if (!anim) return;
    if (!anim->GetClip(clip)) {
        if (missing) engine::Log::Error(missing);
        return;
    }
    anim->CrossFade(clip, fade);
}

// ---------------------------------------------------------------- the morph ring

void Core_CharacterSubSc::ShowRing(bool show) {
    if (!MorfFx) return;
    MorfFx->gameObject()->SetActive(show);
    if (show && ringMat_) ringMat_->SetRenderQueue(kRingQueue);
}

// Called on each morph frame, so the ring follows the pivot as the runner moves. Along the pivot's
// forward axis it travels from -0.15 at t = 0 through the centre at t = 0.5 to 0.15 at t = 1.
void Core_CharacterSubSc::UpdateRing(float t, float dt) {
    if (!MorfFx) return;
    const Transform* pivot = CharacterPivot ? CharacterPivot : transform();
    const Vector3 at =
        pivot->position() + Vector3{0, 0.15f, 0} + pivot->rotation() * Vector3{0, 0, 0.3f * t - 0.15f};
    MorfFx->SetPositionAndRotation(at, Quaternion::Euler(pivot->eulerAngles() + Vector3{90, 0, 0}));
    const float k = MorphFxAnim.Evaluate(t);
    if (ringMat_) ringMat_->SetFloat("_Blend", k);
    // The curve's strength drives both the blend and the size: strength 0 gives half size,
    // strength 1 full size.
    const float s = 0.5f + 0.5f * k;
    MorfFx->SetLocalScale({s, s, s});
    // The spin goes on the child because the ring's own rotation is overwritten each frame. At 150
    // degrees a second it turns about 150 degrees in a morph.
    if (MorfFx->childCount() > 0) MorfFx->GetChild(0)->Rotate(0, 150 * dt, 0);
}

// ---------------------------------------------------------------- into the beast form and back

void Core_CharacterSubSc::MorphEndOutsideRun() {
    // Both morph directions end here when the session stops halfway, so the result is the same
    // either way: normal model, idle clip, run look. AnimTrg moves before Play so that the clip
    // goes to the model that stays visible.
    ShowRing(false);
    ShowModel(MorfMesh, false);
    AnimTrg = CharacterAnim;
    ShowModel(CharacterMesh, true);
    if (AnimTrg) AnimTrg->Play("IdleSpawn");
    ChangeShader(1);
}

// Takes one second of game time, with both models shown until the normal one is hidden. It can
// leave in three ways: a newer morph takes over, the session ends, or t reaches 1 and the beast
// gets its run look.
engine::Routine Core_CharacterSubSc::Anim_MorfForm() {
    if (!CanPlayAnim) co_return;
    ++MorphsIn;
    // The number identifies this run of the routine. If it holds 4 and the way back starts and
    // takes 5, the check after the wait sees the difference and leaves without touching models or
    // ring, which the newer routine now drives.
    const int generation = ++morphGeneration_;
    SetMorphLook(CharacterMat, Char_Texture, kNormalMorphQueue);
    SetMorphLook(MorfMat, Morph_Texture, kBeastMorphQueue);
    // The target changes at the start of the morph, not its end, so a resurrection dissolve begun
    // meanwhile picks the beast's material.
    AnimTrg = MorfAnim;
    ShowModel(MorfMesh, true);
    if (!Dead()) {
        CrossFadeIfAny(CharacterAnim, "Morph", 0.25f, "Current Character don't have Morph animation.");
        CrossFadeIfAny(MorfAnim, "Morph", 0.25f, "Current Animalform don't have Morph animation.");
    }
    ShowRing(true);
    float t = 0;
    while (t < 1 && GameInfo::SessionInProgress) {
        const float dt = engine::Time::deltaTime();
        t += dt;
        if (t > kHideAt) ShowModel(CharacterMesh, false);
        UpdateRing(t, dt);
        // Both lines move down together: the normal model's from -0.05 to -0.75, the beast's from
        // 0.65 to 0.05. At t = 0.5 they stand at -0.4 and 0.35.
        if (CharacterMat) CharacterMat->SetFloat("_MiddlePos", -0.05f - 0.7f * t);
        if (MorfMat) MorfMat->SetFloat("_MiddlePos", 0.65f - 0.6f * t);
        co_await engine::NextFrame();
        // A form that ended meanwhile started the way back, which now decides the look.
        if (generation != morphGeneration_) co_return;
    }
    if (!GameInfo::SessionInProgress) {
        MorphEndOutsideRun();
        co_return;
    }
    ShowModel(CharacterMesh, false);
    ShowRing(false);
    ChangeShader(3);
    if (!Dead()) CrossFadeIfAny(MorfAnim, "Run", 0.25f, nullptr);
}

// The plain call keeps the CanPlayAnim check; only a caller of the other overload can bypass it.
void Core_CharacterSubSc::Anim_MorfCharacter() {
    StartRoutine(Anim_MorfCharacter(false));
}

// Mirrors Anim_MorfForm with the models' roles swapped. BypassRestriction lets the return run
// while animations are blocked, and MorphsBack counts only the returns that get past this check.
engine::Routine Core_CharacterSubSc::Anim_MorfCharacter(bool BypassRestriction) {
    if (!CanPlayAnim && !BypassRestriction) co_return;
    ++MorphsBack;
    const int generation = ++morphGeneration_;
    SetMorphLook(CharacterMat, Char_Texture, kNormalMorphQueue);
    SetMorphLook(MorfMat, Morph_Texture, kBeastMorphQueue);
    AnimTrg = CharacterAnim;
    ShowModel(CharacterMesh, true);
    if (GameInfo::SessionInProgress && !Dead()) {
        CrossFadeIfAny(CharacterAnim, "Morph_2", 0.25f, "Current Character don't have Morph animation.");
        CrossFadeIfAny(MorfAnim, "Morph", 0.25f, "Current Animalform don't have Morph animation.");
    }
    ShowRing(true);
    float t = 0;
    bool running = false;
    while (t < 1 && GameInfo::SessionInProgress) {
        const float dt = engine::Time::deltaTime();
        t += dt;
        if (t > kHideAt) ShowModel(MorfMesh, false);
        // The flag makes the run clip start once, not on every remaining frame. Waiting until 0.7
        // leaves the morph clip most of the second, and by then the beast is already hidden.
        if (t > 0.7f && !running) {
            running = true;
            Anim_Run();
        }
        UpdateRing(t, dt);
        // The beast's line goes from 0 to -0.7 and the normal model's from 0.6 to 0, so at t = 0.5
        // they are at -0.35 and 0.3.
        if (MorfMat) MorfMat->SetFloat("_MiddlePos", -0.7f * t);
        if (CharacterMat) CharacterMat->SetFloat("_MiddlePos", 0.6f - 0.6f * t);
        co_await engine::NextFrame();
        if (generation != morphGeneration_) co_return;
    }
    if (!GameInfo::SessionInProgress) {
        MorphEndOutsideRun();
        co_return;
    }
    ShowModel(MorfMesh, false);
    // The ring has done its turn; a ring left standing would hang in the air behind the runner.
    ShowRing(false);
    ChangeShader(1);
}

// ---------------------------------------------------------------- resurrection

void Core_CharacterSubSc::RessurectMorph() {
    // Switches to the normal model in one step, with no dissolve and no ring.
    ShowModel(CharacterMesh, true);
    AnimTrg = CharacterAnim;
    ShowModel(MorfMesh, false);
    ChangeShader(1);
}

// Dissolves the current model over two seconds, since t grows by half the frame time.
// HoldsResurrection reports the lock for that whole time, so the lock must be released on the way
// out.
engine::Routine Core_CharacterSubSc::Anim_RessurectionIn() {
    anim_ressLock = true;
    const bool normal = AnimTrg == CharacterAnim;
    // The pointer is copied once, so the routine stays with the same material, and keeps it alive,
    // even if AnimTrg changes between frames.
    const std::shared_ptr<engine::Material> mat = normal ? CharacterMat : MorfMat;
    SetMorphLook(mat, normal ? Char_Texture : Morph_Texture, -1);
    float t = 0;
    while (t < 1) {
        // Clamping t makes the last write exactly 0, and skipping the wait at t = 1 releases the
        // lock in that same frame.
        t = std::min(1.0f, t + 0.5f * engine::Time::deltaTime());
        if (mat) mat->SetFloat("_Higth", 0.3f - 0.3f * t);
        if (t < 1) co_await engine::NextFrame();
    }
    anim_ressLock = false;
}

engine::Routine Core_CharacterSubSc::Anim_RessurectionOut() {
    const bool normal = AnimTrg == CharacterAnim;
    const std::shared_ptr<engine::Material> mat = normal ? CharacterMat : MorfMat;
    SetMorphLook(mat, normal ? Char_Texture : Morph_Texture, -1);
    if (mat) mat->SetFloat("_Higth", 0);
    float t = 0;
    while (t < 1) {
        // The 0.03 cap spreads the return over at least 34 frames, so one long frame can't make
        // the figure pop in.
        t = std::min(1.0f, t + std::min(engine::Time::deltaTime(), 0.03f));
        if (mat) mat->SetFloat("_Higth", 0.3f * t);
        if (t < 1) co_await engine::NextFrame();
    }
    ChangeShader(1);
}

void Core_CharacterSubSc::Anim_Ressurect() {
    StartRoutine(Anim_RessurectionOut());
    // OnDeath lowered this flag through BlockAnimations; while it is down, Anim_MorfForm returns
    // at once.
    CanPlayAnim = true;
    Anim_Run();
}

// ---------------------------------------------------------------- menu fades

void Core_CharacterSubSc::AnimateGameStart() {
    if (!CharacterMat) return;
    // Zero in both blends is where AnimateCharChangeIn starts and AnimateCharChangeOut ends.
    CharacterMat->SetFloat("_Blend", 0);
    CharacterMat->SetFloat("_Blend2", 0);
}

engine::Routine Core_CharacterSubSc::AnimateCharChangeIn() {
    CharChangeLock = true;
    float scale = 1;
    engine::Color glow;
    ActiveFx(scale, glow);
    float t = 0;
    while (t < 1) {
        // The rate alone would take a quarter of a second, but the cap demands at least 17 frames.
        // At 60 frames a second a step would be 0.067, so the cap already applies there.
        t += std::min(4 * engine::Time::deltaTime(), 0.06f);
        const float k = Mathf::Clamp01(t);
        if (CharacterMat) {
            CharacterMat->SetFloat("_VertexPush", Mathf::Lerp(scale * 0.003f, 0.001f, k));
            CharacterMat->SetFloat("_Blend", Mathf::Lerp(0, 0.6f, k));
            CharacterMat->SetFloat("_Blend2", k);
        }
        co_await engine::NextFrame();
    }
    if (CharacterMat) {
        CharacterMat->SetFloat("_VertexPush", 0.001f);
        CharacterMat->SetFloat("_Blend", 0.6f);
        CharacterMat->SetFloat("_Blend2", 1);
    }
    CharChangeLock = false;
}

// Two stages under one lock: a fifth of a second up to full _Blend with the vertices pushed out,
// then a third of a second down to zero in both blends.
engine::Routine Core_CharacterSubSc::AnimateCharChangeOut() {
    CharChangeLock = true;
    float scale = 1;
    engine::Color glow;
    ActiveFx(scale, glow);
    float t = 0;
    while (t < 1) {
        t += 5 * engine::Time::deltaTime();
        const float k = Mathf::Clamp01(t);
        if (CharacterMat) {
            CharacterMat->SetFloat("_VertexPush", Mathf::Lerp(0.001f, scale * 0.003f, k));
            CharacterMat->SetFloat("_Blend", Mathf::Lerp(0.6f, 1, k));
        }
        co_await engine::NextFrame();
    }
    t = 0;
    while (t < 1) {
        t += 3 * engine::Time::deltaTime();
        const float k = Mathf::Clamp01(t);
        if (CharacterMat) {
            CharacterMat->SetFloat("_VertexPush", Mathf::Lerp(scale * 0.003f, 0.001f, k));
            CharacterMat->SetFloat("_Blend", 1 - k);
            CharacterMat->SetFloat("_Blend2", 1 - k);
        }
        co_await engine::NextFrame();
    }
    CharChangeLock = false;
}

// Half a second up, then one second down. The run shader comes last, once _Blend has reached 0.
engine::Routine Core_CharacterSubSc::AnimateStartRun() {
    float scale = 1;
    engine::Color glow;
    ActiveFx(scale, glow);
    float t = 0;
    while (t < 1) {
        t += 2 * engine::Time::deltaTime();
        const float k = Mathf::Clamp01(t);
        if (CharacterMat) {
            CharacterMat->SetFloat("_VertexPush", Mathf::Lerp(0.001f, scale * 0.003f, k));
            CharacterMat->SetFloat("_Blend", Mathf::Lerp(0.6f, 1, k));
        }
        co_await engine::NextFrame();
    }
    t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime();
        const float k = Mathf::Clamp01(t);
        if (CharacterMat) {
            CharacterMat->SetFloat("_VertexPush", Mathf::Lerp(0.003f, 0.001f, k));
            CharacterMat->SetFloat("_Blend", Mathf::Lerp(0.6f, 0, k));
        }
        co_await engine::NextFrame();
    }
    ChangeShader(1);
}
