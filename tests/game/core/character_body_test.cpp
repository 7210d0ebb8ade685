/*
 * Checks the runner's visible body: which of its two models is shown, which shader each wears and
 * which clip plays as the runner moves, morphs, dies and comes back. The tests change the runner
 * or the body, let frames pass and read the models, materials and animations. Build comes first in
 * each test and leaves the body in its menu state; StartRunMode then moves it into a run. Morphs,
 * dissolves and fades are coroutines, so many checks depend on how much time has passed since the
 * start.
 */
#include "tests/support/BodySceneFixture.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"

namespace {

// Short readers for the two models and switches for the runner's state. FormOn and FormOff change
// the form time and nothing else: the body has to notice the change in its own update, so frames
// must pass before a morph can be seen.
class CharacterBodyTest : public BodySceneFixture {
  protected:
    bool NormalShown() const { return body->CharacterMesh->activeSelf(); }
    bool BeastShown() const { return body->MorfMesh->activeSelf(); }
    const std::string& NormalShader() const { return body->CharacterMat->shader()->name(); }
    const std::string& BeastShader() const { return body->MorfMat->shader()->name(); }
    void StartRunMode() {
        // The session and runner fields are set before ActivateSubRun, and the closing frame lets
        // the body update with them. The run speed of 3 also sets the pace of the Run clip.
        GameInfo::SessionInProgress = true;
        runner->Dead = false;
        runner->RunSpeed = 3;
        body->ActivateSubRun();
        Frames(1);
    }
    void FormOn() { runner->ActiveBoostTime = 10; }
    void FormOff() { runner->ActiveBoostTime = 0; }
};

TEST_F(CharacterBodyTest, MenuPoseAfterLoading) {
    Build();
    EXPECT_TRUE(runner->CanMorf);
    EXPECT_TRUE(body->CharacterAnim->IsPlaying("IdleSpawn"));
    EXPECT_EQ(body->AnimTrg, body->CharacterAnim);
    EXPECT_EQ(NormalShader(), "Veldaro/Menu");
    EXPECT_FLOAT_EQ(body->CharacterMat->GetFloat("_Blend"), 0.6f);
    EXPECT_FLOAT_EQ(body->CharacterMat->GetFloat("_VertexPush"), 0.002f);
    EXPECT_EQ(body->CharacterMat->GetTexture("_GhostTex"), body->tex_MenuNoise);
    EXPECT_EQ(body->CharacterMat->mainTexture(), body->Char_Texture);
    // The menu puts its look back if something else took it.
    Seconds(0.2f);
    // Takes the menu look away by hand; one frame later the body must have put it back.
    body->ChangeShader(1);
    Frames(1);
    EXPECT_EQ(NormalShader(), "Veldaro/Menu");
    // A character without a beast model cannot morph.
    body->MorfMesh = nullptr;
    // CanMorf was true after the first load. Loading again works it out afresh from the models
    // present.
    body->LoadSubChar();
    EXPECT_FALSE(runner->CanMorf);
}

TEST_F(CharacterBodyTest, RunModeAnimationSteps) {
    Build();
    StartRunMode();
    EXPECT_EQ(NormalShader(), "Veldaro/Menu"); // the start-run fade puts on the run look
    EXPECT_TRUE(body->CharacterAnim->IsPlaying("Run"));
    EXPECT_TRUE(rigidbody->useGravity());
    // The clip speeds up with the runner: 0.8 + 0.2 x 3 = 1.4.
    EXPECT_FLOAT_EQ(body->CharacterAnim->State("Run")->speed, 0.8f + 0.2f * 3);

    body->Anim_Jump();
    EXPECT_FLOAT_EQ(body->CharacterAnim->State("Jump")->speed, 0.75f);
    Seconds(0.3f);
    body->Anim_Land();
    Seconds(0.3f);
    EXPECT_FALSE(body->CharacterAnim->IsPlaying("Jump"));
    // A slide lasts three quarters of the clip; sliding again, half of it from 20 % in.
    EXPECT_FLOAT_EQ(body->Anim_Slide(), 0.6f);
    Seconds(0.2f);
    // The first slide returned 0.6 s, three quarters of a 0.8 s clip. This one comes while it
    // still plays, so it returns 0.4 s and starts at 0.16 s, a fifth of the clip.
    EXPECT_FLOAT_EQ(body->Anim_Slide(), 0.4f);
    EXPECT_NEAR(body->CharacterAnim->State("Slide")->time, 0.16f, 1e-5);
    body->BlockAnimations();
    // A return of 0 tells the caller that no slide was started. Anim_Run is held back by the same
    // lock, so the earlier slide goes on playing.
    EXPECT_EQ(body->Anim_Slide(), 0);
    body->Anim_Run();
    EXPECT_TRUE(body->CharacterAnim->IsPlaying("Slide"));
    // Deaths play whatever the lock says.
    body->Anim_BackCrush();
    // Leaves time for the slide to fade out, since both clips can count as playing during a blend.
    Seconds(0.5f);
    EXPECT_TRUE(body->CharacterAnim->IsPlaying("Dead_3"));
    EXPECT_FALSE(body->CharacterAnim->IsPlaying("Slide"));
}

TEST_F(CharacterBodyTest, FallingSpeedIsCapped) {
    Build();
    StartRunMode();
    // Both directions have their own limit: falling stops at -2 and rising at 2.5. One frame is
    // enough to bring the velocity back to it.
    rigidbody->SetVelocity({0, -5, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(rigidbody->velocity().y, -2);
    rigidbody->SetVelocity({0, 4, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(rigidbody->velocity().y, 2.5f);
}

TEST_F(CharacterBodyTest, MorphIntoTheBeastAndBack) {
    Build();
    StartRunMode();
    FormOn();
    // Early in the morph both models are visible, because the normal one dissolves while the beast
    // appears. They sit in separate render queues, 2999 and 3001, for as long as they overlap.
    Frames(2);
    EXPECT_TRUE(body->BoostMorfSwitch);
    EXPECT_TRUE(BeastShown());
    EXPECT_TRUE(NormalShown());
    EXPECT_EQ(NormalShader(), "Veldaro/Morph");
    EXPECT_EQ(body->CharacterMat->renderQueue(), 2999);
    EXPECT_EQ(body->MorfMat->renderQueue(), 3001);
    EXPECT_TRUE(body->MorfFx->gameObject()->activeSelf());
    EXPECT_TRUE(body->MorfAnim->IsPlaying("Morph"));
    // About 0.53 s in, just before the 4/7 s (0.571 s) mark, so the normal model must still be
    // there.
    Seconds(0.5f);
    EXPECT_TRUE(NormalShown());
    Seconds(0.15f); // past 4/7 s the dissolve has passed the normal model
    EXPECT_FALSE(NormalShown());
    // Around 1.2 s the morph is over: clips now go to the beast's animation, its material returns
    // to the run shader and queue 2000, and the effect is switched off.
    Seconds(0.5f);
    EXPECT_EQ(body->AnimTrg, body->MorfAnim);
    EXPECT_EQ(BeastShader(), "Veldaro/Run");
    EXPECT_EQ(body->MorfMat->renderQueue(), 2000);
    EXPECT_FALSE(body->MorfFx->gameObject()->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(body->MorfAnim->IsPlaying("Run"));

    FormOff();
    // The normal model is back from the start of the return, so it can play its own clip while the
    // beast is still to disappear.
    Frames(2);
    EXPECT_TRUE(NormalShown());
    EXPECT_TRUE(body->CharacterAnim->IsPlaying("Morph_2"));
    Seconds(1.1f);
    EXPECT_FALSE(BeastShown());
    EXPECT_TRUE(NormalShown());
    EXPECT_EQ(NormalShader(), "Veldaro/Run");
    EXPECT_EQ(body->AnimTrg, body->CharacterAnim);
    EXPECT_TRUE(body->CharacterAnim->IsPlaying("Run"));
    // One form must start one morph each way, although the body sees the form time in every frame.
    EXPECT_EQ(body->MorphsIn, 1);
    EXPECT_EQ(body->MorphsBack, 1);
}

TEST_F(CharacterBodyTest, AFormEndingDuringTheMorphEndsOnTheNormalModel) {
    Build();
    StartRunMode();
    FormOn();
    // 0.3 s is before the 4/7 s mark, so the first morph has not yet hidden the normal model. If
    // it did so after the return began, no correct model would be left at the end.
    Seconds(0.3f);
    FormOff(); // the way back starts while the first dissolve still runs
    Seconds(1.5f);
    EXPECT_TRUE(NormalShown());
    EXPECT_FALSE(BeastShown());
    EXPECT_EQ(NormalShader(), "Veldaro/Run");
    EXPECT_EQ(body->AnimTrg, body->CharacterAnim);
}

TEST_F(CharacterBodyTest, OutsideARunBothMorphsEndAtOnce) {
    Build();
    for (bool back : {false, true}) {
        // StartRoutine runs the coroutine up to its first wait at once, which is why the results
        // can be checked before any frame passes. StartRunMode is left out on purpose here, so
        // there is no dissolve to wait for.
        body->StartRoutine(back ? body->Anim_MorfCharacter(false) : body->Anim_MorfForm());
        EXPECT_TRUE(NormalShown());
        EXPECT_FALSE(BeastShown());
        EXPECT_EQ(NormalShader(), "Veldaro/Run");
        EXPECT_FALSE(body->MorfFx->gameObject()->activeSelf());
        Frames(1);
        EXPECT_TRUE(body->CharacterAnim->IsPlaying("IdleSpawn"));
    }
}

TEST_F(CharacterBodyTest, AfterDeathOnlyTheBypassMorphsBack) {
    Build();
    StartRunMode();
    // Dead stays false here, so the animation lock alone is what holds the morph back.
    body->BlockAnimations();
    body->StartRoutine(body->Anim_MorfForm());
    EXPECT_FALSE(BeastShown());
    EXPECT_EQ(body->MorphsIn, 0);
    body->Anim_MorfCharacter();
    EXPECT_EQ(body->MorphsBack, 0);
    // The argument true lets the return morph pass the lock; it counts and puts on the morph
    // shader at once.
    body->StartRoutine(body->Anim_MorfCharacter(true));
    EXPECT_EQ(body->MorphsBack, 1);
    EXPECT_EQ(NormalShader(), "Veldaro/Morph");
}

TEST_F(CharacterBodyTest, ResurrectionDissolveHoldsItsLockForTwoSeconds) {
    Build();
    StartRunMode();
    body->StartRoutine(body->Anim_RessurectionIn());
    EXPECT_TRUE(body->anim_ressLock);
    EXPECT_EQ(NormalShader(), "Veldaro/Morph");
    Seconds(1.9f);
    EXPECT_TRUE(body->anim_ressLock);
    // The height sinks from 0.3 to 0 over two seconds. At 1.9 s a twentieth of the time is left,
    // hence 0.3 x 0.05 = 0.015.
    EXPECT_NEAR(body->CharacterMat->GetFloat("_Higth"), 0.3f * 0.05f, 0.01f);
    Seconds(0.15f);
    EXPECT_FALSE(body->anim_ressLock);
    EXPECT_FLOAT_EQ(body->CharacterMat->GetFloat("_Higth"), 0);
    // Coming back: the dissolve rises again, then the run look returns.
    body->Anim_Ressurect();
    // Coming back also lifts the animation lock; otherwise the runner would stay frozen in its
    // last pose.
    EXPECT_TRUE(body->CanPlayAnim);
    Seconds(0.5f);
    EXPECT_EQ(NormalShader(), "Veldaro/Morph");
    // Half a second of the one-second rise gives half of 0.3.
    EXPECT_NEAR(body->CharacterMat->GetFloat("_Higth"), 0.15f, 0.01f);
    Seconds(0.6f); // at most 0.03 a frame: a second at 60 frames per second
    EXPECT_EQ(NormalShader(), "Veldaro/Run");
}

TEST_F(CharacterBodyTest, ShadowAndHeatZonesTintTheModels) {
    Build();
    StartRunMode();
    rigidbody->SetUseGravity(false); // no floor here: the body stays put
    body->ShadowCasterPos = {0.1f, 0.1f, 0};
    body->ShadowCasterR = 1;
    body->HeatCasterPos = {0.1f, 0.1f, 0};
    body->HeatCasterR = 1;
    body->HeatCasterPow = 0.8f;
    Seconds(0.1f);
    // The shadow value eases from 1 towards 0.41, so after 0.1 s it lies somewhere between. Both
    // models get the same shadow, but the beast takes 0.4 of the heat.
    const float midway = body->CharacterMat->GetFloat("_Shadow");
    EXPECT_GT(midway, 0.41f);
    EXPECT_LT(midway, 1);
    EXPECT_FLOAT_EQ(body->MorfMat->GetFloat("_Shadow"), midway);
    EXPECT_NEAR(body->MorfMat->GetFloat("_HeatPow"), 0.4f * body->CharacterMat->GetFloat("_HeatPow"), 1e-6);
    Seconds(1);
    EXPECT_NEAR(body->ShadowAnim, 0.41f, 1e-3);
    EXPECT_NEAR(body->HeatAnim, 0.8f, 1e-3);
    // A zone at x + y = 0 counts as none.
    body->ShadowCasterPos = {0.1f, -0.1f, 0};
    // The radius is still 1, so the position alone switches the zone off and the shadow eases back
    // to 1.
    Seconds(1);
    EXPECT_NEAR(body->ShadowAnim, 1, 1e-3);
}

TEST_F(CharacterBodyTest, MenuCharacterChangeFades) {
    Build();
    // The fade out first raises the blend above its menu value of 0.6 and then ends at 0. The lock
    // covers this whole time and must be free before the fade in starts.
    body->StartRoutine(body->AnimateCharChangeOut());
    EXPECT_TRUE(body->CharChangeLock);
    Seconds(0.15f);
    EXPECT_GT(body->CharacterMat->GetFloat("_Blend"), 0.6f);
    Seconds(0.5f);
    EXPECT_FALSE(body->CharChangeLock);
    EXPECT_FLOAT_EQ(body->CharacterMat->GetFloat("_Blend"), 0);
    EXPECT_FLOAT_EQ(body->CharacterMat->GetFloat("_Blend2"), 0);
    body->StartRoutine(body->AnimateCharChangeIn());
    Seconds(0.3f);
    EXPECT_FALSE(body->CharChangeLock);
    EXPECT_FLOAT_EQ(body->CharacterMat->GetFloat("_Blend"), 0.6f);
    // The fade in ends with a push of 0.001, not the 0.002 set after loading.
    EXPECT_FLOAT_EQ(body->CharacterMat->GetFloat("_VertexPush"), 0.001f);
}

} // namespace

namespace {

// The runner tells its events to the hub on the body; the body and the golem present them.
TEST_F(CharacterBodyTest, RunnerEventsReachTheBody) {
    Build();
    StartRunMode();
    RunnerPresentation* hub = RunnerPresentation::OfScene();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(GameInfo::PlayerSubSc, body);
    // Pairs one event with the clip it must lead to. The lambdas capture nothing, so they convert
    // to plain function pointers.
    struct Case {
        void (*tell)(RunnerPresentation&);
        const char* playing;
    };
    // The order matters: landing follows a jump and the slide end follows a slide, so each return
    // to Run has another clip to replace. The crush comes last because it plays a death clip.
    const Case cases[] = {
        {[](RunnerPresentation& h) { h.OnJump(); }, "Jump"},
        {[](RunnerPresentation& h) { h.OnLand(); }, "Run"},
        {[](RunnerPresentation& h) { h.OnSlide(0.6f); }, "Slide"},
        {[](RunnerPresentation& h) { h.OnSlideEnd(); }, "Run"},
        {[](RunnerPresentation& h) { h.OnStumble(); }, "Slip"},
        {[](RunnerPresentation& h) { h.OnCrush(CrushKind::Back); }, "Dead_3"},
    };
    for (const Case& c : cases) {
        c.tell(*hub);
        // Gives the blend into the new clip time to take hold before the next event.
        Seconds(0.3f);
        EXPECT_TRUE(body->CharacterAnim->IsPlaying(c.playing)) << c.playing;
    }
    hub->OnDeath(0, false);
    EXPECT_FALSE(body->CanPlayAnim);
    hub->OnResurrectionStart();
    EXPECT_TRUE(hub->HoldsResurrection());
    // The hub holds the resurrection back while the body's two-second dissolve runs; 2.1 s is just
    // past it.
    Seconds(2.1f);
    EXPECT_FALSE(hub->HoldsResurrection());
    hub->OnResurrected();
    EXPECT_TRUE(body->CanPlayAnim);
    Seconds(0.3f);
    EXPECT_TRUE(body->CharacterAnim->IsPlaying("Run"));
}

} // namespace
