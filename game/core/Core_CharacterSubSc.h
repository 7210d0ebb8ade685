#pragma once
// The runner's body on "CharacterSubController": a rigid body that jumps under physics and carries
// the visual pivot ("CharacterPivot") with the character's normal model and its beast model. It
// plays the models' clips from the runner's state, puts the menu look or the run look on their
// materials, dissolves between the two models with a spinning ring when the beast form starts and
// ends, dissolves the runner at a resurrection, fades characters in and out in the menu, kicks up
// dust when sliding and landing, and darkens or heats the models inside shadow and heat zones.
//
// Each model's part renderers share one material (the model's own copy, made at load), so a look
// or a dissolve changes the whole figure. The body is a presenter of the runner: the runner's
// events (run start, jump, slide, crush, resurrection...) arrive through the hub on this object.
#include "engine/curve/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"

#include <memory>
#include <string>

namespace engine {
class Animation;
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Shader;
class Texture;
} // namespace engine
class Core_CharacterControllerSc;
class Core_CharacteReaderSc;

class Core_CharacterSubSc : public engine::Behaviour, public RunnerPresenter {
  public:
    Core_CharacterControllerSc* CC = nullptr;
    Core_CharacteReaderSc* CR = nullptr;

    engine::Transform* CharacterPivot = nullptr;
    engine::GameObject* CharacterMesh = nullptr;
    engine::Animation* CharacterAnim = nullptr;
    engine::MeshRenderer* CharacterRen = nullptr;
    std::shared_ptr<engine::Material> CharacterMat;
    engine::GameObject* MorfMesh = nullptr;
    engine::Animation* MorfAnim = nullptr;
    engine::MeshRenderer* MorfRen = nullptr;
    std::shared_ptr<engine::Material> MorfMat;
    engine::Animation* AnimTrg = nullptr;

    bool Active = false;
    bool CanPlayAnim = true;
    bool BoostMorfSwitch = false;
    float StoredRunSpeed = 0;
    float CharX_targetX = 0;

    // Scene settings.
    float XAngleFactor = 0.5f;
    engine::AnimationCurve RunSpeedToXAngleSpeed; // pitch follow rate by run speed
    engine::AnimationCurve RunSpeedToYSmooth;     // height follow rate by run speed
    engine::AnimationCurve DeathCrushSpeedAnim;
    engine::AnimationCurve MorphFxAnim;  // the ring's strength over the morph time
    engine::Transform* MorfFx = nullptr; // the ring; its first child is the spinning mesh
    std::string MorphShaderName = "Veldaro/Morph";
    std::string RunShaderName = "Veldaro/Run";
    std::string MenuShaderName = "Veldaro/Menu";
    std::string MenuNoiseTexture; // resource path; empty: a generated noise
    engine::Color shader_HeatColor{1, 0.45f, 0.1f, 1};

    std::shared_ptr<engine::Shader> MorphShader, shader_Run, shader_Menu;
    std::shared_ptr<engine::Texture> tex_MenuNoise;
    std::shared_ptr<engine::Texture> Char_Texture, Morph_Texture;

    bool CanShadowCast = false;
    engine::Vector3 ShadowCasterPos;
    float ShadowCasterR = 0;
    float ShadowAnim = 1;
    bool CanHeatCast = false;
    engine::Vector3 HeatCasterPos;
    float HeatCasterR = 0;
    float HeatCasterPow = 0;
    float HeatAnim = 0;

    engine::ParticleSystem* GroundDust = nullptr;
    engine::ParticleSystem* JumpRocks = nullptr;
    engine::ParticleSystem* SlideDust = nullptr;
    engine::ParticleSystem* SlideRocks = nullptr;

    bool anim_ressLock = false;
    bool idleShaderCheck = false;
    bool CharChangeLock = false;

    // What the body did, for the headless report.
    int MorphsIn = 0;
    int MorphsBack = 0;

    // ---- set-up and modes ----
    void LoadSubChar();
    engine::Routine SartSpawnloop();
    void ActivateSubRun();
    void DeActivateSubRun();

    // ---- looks ----
    // 1 run look on the normal model, 2 menu look on the normal model, 3 run look on the beast model.
    void ChangeShader(int index);
    engine::Routine Anim_MorfForm();
    void Anim_MorfCharacter();
    engine::Routine Anim_MorfCharacter(bool BypassRestriction);
    void RessurectMorph();
    engine::Routine Anim_RessurectionIn();
    engine::Routine Anim_RessurectionOut();
    void Anim_Ressurect();
    void AnimateGameStart();
    engine::Routine AnimateCharChangeIn();
    engine::Routine AnimateCharChangeOut();
    engine::Routine AnimateStartRun();

    // ---- animation steps ----
    void UpdateCharX(float CharX) { CharX_targetX = CharX; }
    void BlockAnimations() { CanPlayAnim = false; }
    void Anim_Run();
    void Anim_Jump();
    void Anim_Land();
    // How long the slide lasts, seconds (0 when animations are blocked).
    float Anim_Slide();
    void Anim_Slip();
    void Anim_Crush();
    void Anim_BackCrush();
    void Anim_IdleSpawn();
    void Anim_Spawn();
    void Anim_Death() {}

    void UpdateShadow();
    void UpdateParticelse();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the runner's events ----
    void OnGameStart() override { AnimateGameStart(); }
    void OnCharacterShown() override { StartRoutine(AnimateCharChangeIn()); }
    void OnRunStart() override { ActivateSubRun(); }
    void OnRunEnd() override { DeActivateSubRun(); }
    void OnJump() override { Anim_Jump(); }
    void OnLand() override { Anim_Land(); }
    void OnSlide(float) override { Anim_Slide(); }
    void OnSlideEnd() override { Anim_Run(); }
    void OnBodyPitch(float degrees) override { UpdateCharX(degrees); }
    void OnStumble() override { Anim_Slip(); }
    void OnCrush(CrushKind kind) override;
    void OnDeath(int, bool) override { BlockAnimations(); }
    void OnResurrectionStart() override { StartRoutine(Anim_RessurectionIn()); }
    bool HoldsResurrection() const override { return anim_ressLock; }
    void OnResurrected() override;

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindPartners();
    void RunFrame(float dt);
    void MenuFrame(float dt);
    void SetMorphLook(const std::shared_ptr<engine::Material>& mat,
                      const std::shared_ptr<engine::Texture>& tex, int queue);
    void ShowModel(engine::GameObject* model, bool show);
    void ShowRing(bool show);
    void UpdateRing(float t, float dt);
    void MorphEndOutsideRun();
    void CrossFadeIfAny(engine::Animation* anim, const char* clip, float fade, const char* missing);
    void ActiveFx(float& scale, engine::Color& color) const;
    float RunSpeed() const;
    bool Dead() const;

    engine::Rigidbody* body_ = nullptr;
    engine::GameObject* pivotObject_ = nullptr;
    std::shared_ptr<engine::Material> ringMat_;
    // Bumped by every morph routine that starts; an older one that sees a newer number gives way.
    int morphGeneration_ = 0;
    // On the menu's altar the figure turns to the camera; from the run's spawn it turns back to the
    // body's heading before the run takes over.
    bool faceMenuCamera_ = true;
    float MenuYaw() const;
};
