// What the resurrection screen shows: the buttons' slide-in, the plate and text fades, the
// almost-there notes as scene objects, and whether a run end asks for an interstitial.
#include "tests/support/AllocationCounter.h"
#include "tests/support/RunSceneFixture.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/challenge/Challenge.h"
#include "game/challenge/ChallengeController.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/services/Notification.h"
#include "game/utils/SceneNames.h"

#include <cmath>
#include <memory>
#include <vector>

using engine::GameObject;

namespace {

float Blend(const std::shared_ptr<engine::Material>& m) {
    return m->GetFloat("_Blend");
}

// Every call makes a new material, so the plates and the icon can be blended apart from one
// another.
std::shared_ptr<engine::Material> FadeMaterial() {
    return std::make_shared<engine::Material>(engine::ShaderLibrary::Shared().Find("Veldaro/UnlitFade"));
}

std::shared_ptr<MainTask> Task(const char* message) {
    auto t = MainTask::Create(nullptr, "T", message, 1.0f, ChallengeCurve({{0, 1}, {1, 1}}), 1.0f,
                              ChallengeCheckers::COMPARE_GREATER, MainTask::TASK_DISTANCE,
                              std::vector<SubTask::Type>{});
    t->limmit = 1000; // progress p is counter p * 1000: the division then gives p's own float
    return t;
}

// The objectives of the next level are whatever challenge a test puts here.
class FixedLevels : public Core_LevelControlSc {
  public:
    std::shared_ptr<Challenge> challenge;
    // The level number is ignored and the pointer is shared, so a change a test makes to the tasks
    // after SetUp reaches the tracker as well.
    LevelData GetLevelData(int) override { return LevelData{{}, challenge}; }
    std::shared_ptr<Challenge> GetLevelChallange(int) override { return challenge; }
};

// Builds by hand the parts of the screen these tests look at: button elements, curves, plate
// materials, texts and an objective tracker fed by FixedLevels. The notes' objects are left out,
// and a test that needs them calls AddNoteTemplate before Die.
class ResurrectionLook : public RunSceneFixture {
  protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        for (int i = 0; i < 4; ++i)
            gui->btnEl.push_back(Child("Element", gui->trRoot)->transform());
        // Linear takes a start time and value, then an end time and value. The first curve falls
        // from 0.2 to 0 and the second rises from 0 to 0.1 over one unit of time, which keeps the
        // expected positions easy to work out.
        gui->btnAnim_C = engine::AnimationCurve::Linear(0, 0.2f, 1, 0);
        gui->btnAnim_A = engine::AnimationCurve::Linear(0, 0, 1, 0.1f);
        gui->backPlateMat = back;
        gui->SubMat = sub;
        title = Child("Title", gui->trRoot)->AddComponent<engine::TextMesh>();
        gui->timerTm = Child("Timer", gui->trRoot)->AddComponent<engine::TextMesh>();
        gui->AnimatedTextMesh = {title, gui->timerTm};

        levels = Child("Levels", nullptr)->AddComponent<FixedLevels>();
        levels->challenge = std::make_shared<Challenge>(0, std::vector<RewardInfo>{});
        levels->challenge->tasks = {Task("Run {0} metres"), Task("Collect {0} souls"),
                                    Task("Jump {0} times")};
        auto* tracker =
            Child(SceneNames::ObjectivesTracker, nullptr)->AddComponent<Core_ObjectiveTrackerSc>();
        tracker->LC = levels;
        gui->OT = tracker;
        StartRun();
    }
    void TearDown() override {
        // These hold static state that outlives a test, such as the current challenge set in the
        // last test, so it is reset before the scene is taken down.
        ChallengeController::ResetAfterQuit();
        Notification::ResetAfterQuit();
        RunSceneFixture::TearDown();
    }
    GameObject* Child(const char* name, engine::Transform* parent) {
        return engine::Scene::Active()->CreateGameObject(name, parent);
    }
    // Opens the screen at once; no frame has run yet.
    void Die() {
        runner->StartRoutine(runner->Death(static_cast<int>(TriggerType::HardCrush)));
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(gui->MenuActive);
    }
    void Progress(float p0, float p1, float p2) {
        const float p[] = {p0, p1, p2};
        // Rounding gives whole counters: 0.45 becomes 450, and 450 / 1000 is again the float
        // nearest 0.45, so a case meant to lie on a limit does lie on it.
        for (int i = 0; i < 3; ++i)
            levels->challenge->tasks[i]->counter = std::round(p[i] * 1000);
    }
    // A note template as the scene has one: a text with a "Shadow" text and an "Icon" plate.
    void AddNoteTemplate() {
        // Root and template both start inactive. Opening the screen with notes to show turns the
        // root on, while the template stays off and only its copies are seen.
        GameObject* root = Child("Notes", gui->trRoot);
        root->SetActive(false);
        GameObject* note = Child("NoteTemplate", root->transform());
        note->AddComponent<engine::TextMesh>();
        Child(SceneNames::NoteShadow, note->transform())->AddComponent<engine::TextMesh>();
        GameObject* icon = Child(SceneNames::NoteIcon, note->transform());
        icon->AddComponent<engine::MeshFilter>();
        icon->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(FadeMaterial());
        note->SetActive(false);
        gui->note_root = root;
        gui->note_Template = note;
        for (const char* name : {"Header", "HeaderShadow"})
            gui->note_headerText.push_back(Child(name, root->transform())->AddComponent<engine::TextMesh>());
    }

    // The same materials the screen writes to, so a test can read a fade directly with Blend.
    std::shared_ptr<engine::Material> back = FadeMaterial();
    std::shared_ptr<engine::Material> sub = FadeMaterial();
    engine::TextMesh* title = nullptr;
    FixedLevels* levels = nullptr;
};

TEST_F(ResurrectionLook, ButtonElementsSlideInAndTheTrailingOnesStayInTheirWindow) {
    // btnAnim grows by 1.3 a second: frame n is at 1.3 n / 60 on the curves 0.2 - 0.2 t and 0.1 t.
    struct Row {
        int frames;
        // Elements [1] and [3] follow the curves. [0] and [2] follow those 0.0365 behind, held
        // between -0.0066 and 0.0253: at frame 18 the second curve gives 0.039, so [2] is at
        // 0.0025; at frame 36 it gives 0.078, and 0.0415 is cut to 0.0253.
        float el1, el0, el3, el2;
    } rows[] = {
        {0, 0.2f, 0.0253f, 0, -0.0066f},        // at open: the trailing ones wait at their window's ends
        {18, 0.122f, 0.0253f, 0.039f, 0.0025f}, // [2] trails [3] by 0.0365 inside its window
        {36, 0.044f, 0.0075f, 0.078f, 0.0253f}, // [0] trails [1]; [2] is held at the top
        {60, 0, -0.0066f, 0.1f, 0.0253f},       // past the curves' ends they hold their last values
    };
    Die();
    int done = 0;
    for (const Row& r : rows) {
        // Rows count frames from the opening, so only the difference is run: 0, 18, 18 and 24.
        Frames(r.frames - done);
        done = r.frames;
        EXPECT_NEAR(gui->btnEl[1]->localPosition().z, r.el1, 1e-4f) << r.frames;
        EXPECT_NEAR(gui->btnEl[0]->localPosition().z, r.el0, 1e-4f) << r.frames;
        EXPECT_NEAR(gui->btnEl[3]->localPosition().z, r.el3, 1e-4f) << r.frames;
        EXPECT_NEAR(gui->btnEl[2]->localPosition().z, r.el2, 1e-4f) << r.frames;
    }
}

TEST_F(ResurrectionLook, PlatesAndTextsFadeInAndStartOverOnClose) {
    // Pays for the resurrection that is pressed further down.
    ssc->Cur_Gems.SetValue(5);
    back->SetFloat("_Blend", 1); // as a previous opening left them
    sub->SetFloat("_Blend", 1);
    Die();
    EXPECT_EQ(Blend(back), 0);
    EXPECT_EQ(Blend(sub), 0);
    EXPECT_EQ(title->color.a, 0);

    // Twenty frames are a third of a second, so the fade gains 1.5 a second and is full at frame
    // 40; frame 50, checked next, is past that and past the sub-plate's own fade.
    Frames(20); // MenuTransp 0.5
    EXPECT_NEAR(Blend(back), 0.5f, 1e-4f);
    EXPECT_NEAR(title->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(Blend(sub), 0) << "the sub-plate waits for the back plate";

    Frames(30);
    EXPECT_EQ(Blend(back), 1);
    EXPECT_EQ(title->color.a, 1);
    EXPECT_EQ(Blend(sub), 1);

    // Setting Active stands for a press; the next frame picks it up and closes the screen.
    ressBtn->Active = true;
    Frames(1);
    ASSERT_FALSE(gui->MenuActive);
    EXPECT_EQ(gui->MenuTransp, 0);
    EXPECT_EQ(gui->btnAnim, 0);
    EXPECT_EQ(Blend(back), 0);
    EXPECT_EQ(title->color.a, 0) << "no flash of full texts when it opens again";
    EXPECT_NEAR(gui->btnEl[1]->localPosition().z, 0.2f, 1e-6f) << "the buttons are back at their start";

    // A dead runner ignores hits, so the resurrection gets a frame to run before the second death.
    Frames(1);
    Die();
    EXPECT_EQ(Blend(sub), 0);
}

TEST_F(ResurrectionLook, NotesOnlyForObjectivesBetweenFortyFiveAndAlmostAllDone) {
    struct Case {
        const char* what;
        float p;
        bool completed;
        std::size_t notes;
    } cases[] = {
        {"exactly 45 %", 0.45f, false, 0},
        {"46 %", 0.46f, false, 1},
        {"99.8 %", 0.998f, false, 1},
        {"99.9 %", 0.999f, false, 0},
        {"done by the counter", 1.5f, false, 0},
        {"complete below its limit", 0.6f, true, 0},
        {"negative", -0.6f, false, 0},
    };
    // AlmostThere is called directly, with no death in between, and must build its list anew: 46 %
    // and 99.8 % follow each other and each leaves one note, not two.
    for (const Case& c : cases) {
        // The other two tasks stay far below the limit, so a note can come only from the first.
        Progress(c.p, 0.1f, 0);
        // A "stay below" task is complete at any count under its limit.
        levels->challenge->tasks[0]->compareType =
            c.completed ? ChallengeCheckers::COMPARE_LESS : ChallengeCheckers::COMPARE_GREATER;
        gui->AlmostThere();
        EXPECT_EQ(gui->totalNotes.size(), c.notes) << c.what;
        EXPECT_EQ(gui->notr_animSwitch, c.notes > 0) << c.what;
    }
    // With a limit of 0 the counter of 600 has nothing to be divided by, so the task must give no
    // note.
    levels->challenge->tasks[0]->limmit = 0; // no target at all
    Progress(0.6f, 0, 0);
    gui->AlmostThere();
    EXPECT_TRUE(gui->totalNotes.empty());
}

TEST_F(ResurrectionLook, NotesAreCopiesOfTheTemplateStackedDownTheRootAndGoneOnClose) {
    AddNoteTemplate();
    // The middle objective is too low for a note, so the second note belongs to the third task;
    // the tasks array below pairs them that way.
    Progress(0.6f, 0.2f, 0.9f);
    Die();
    ASSERT_EQ(gui->totalNotes.size(), 2u);
    EXPECT_TRUE(gui->note_root->activeSelf());
    // A Ref tests as false once its object is destroyed, so these can be asked after the screen
    // has closed and its list is empty.
    std::vector<engine::Ref<GameObject>> copies;
    const auto templateIcon = gui->note_Template->transform()
                                  ->Find(SceneNames::NoteIcon)
                                  ->gameObject()
                                  ->GetComponent<engine::MeshRenderer>()
                                  ->sharedMaterial();
    const std::shared_ptr<MainTask> tasks[] = {levels->challenge->tasks[0], levels->challenge->tasks[2]};
    for (std::size_t k = 0; k < 2; ++k) {
        const AlmostThereNote& n = gui->totalNotes[k];
        ASSERT_NE(n.Trans, nullptr);
        copies.emplace_back(n.Trans);
        EXPECT_NE(n.Trans, gui->note_Template);
        EXPECT_TRUE(n.Trans->activeSelf());
        EXPECT_EQ(n.Trans->transform()->parent(), gui->note_root->transform());
        const engine::Vector3 at = n.Trans->transform()->localPosition();
        EXPECT_NEAR(at.x, 0.22f, 1e-6f);
        EXPECT_NEAR(at.y, 0, 1e-6f);
        EXPECT_NEAR(at.z, 0.13f + 0.12f * static_cast<float>(k), 1e-6f);
        EXPECT_LT(engine::Quaternion::Angle(n.Trans->transform()->localRotation(),
                                            engine::Quaternion::Euler(90, 180, 0)),
                  0.01f);
        const std::string descr = Menu_GuiRessurectSc::ResolveTextSize(tasks[k]->GetMessage(), 30);
        EXPECT_EQ(n.Descr, descr);
        ASSERT_NE(n.anim_text, nullptr);
        ASSERT_NE(n.anim_shadow, nullptr);
        EXPECT_EQ(n.anim_text->text, descr);
        EXPECT_EQ(n.anim_shadow->text, descr);
        ASSERT_NE(n.anim_icon, nullptr);
        EXPECT_NE(n.anim_icon, templateIcon) << "each note fades its own icon";
    }
    EXPECT_FALSE(gui->note_Template->activeSelf());

    Frames(30); // the header fades in over a second, its shadow at three quarters
    EXPECT_NEAR(gui->note_headerText[0]->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(gui->note_headerText[1]->color.a, 0.375f, 1e-4f);
    EXPECT_NEAR(gui->totalNotes[1].anim_text->color.a, 0.5f, 1e-4f);

    gui->DeactivateGui();
    Frames(1);
    EXPECT_TRUE(gui->totalNotes.empty());
    for (const auto& copy : copies)
        EXPECT_FALSE(copy) << "destroyed";
    EXPECT_FALSE(gui->note_root->activeSelf());
    EXPECT_EQ(gui->note_headerText[0]->color.a, 0);
    EXPECT_EQ(gui->note_headerText[1]->color.a, 0);
    EXPECT_EQ(gui->note_Template->transform()->parent(), gui->note_root->transform()) << "the template stays";
}

TEST_F(ResurrectionLook, TheOpenScreenAllocatesNothingPerFrame) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "not counted in this build";
    AddNoteTemplate();
    Progress(0.6f, 0.7f, 0);
    ssc->Cur_Gems.SetValue(5);
    Die(); // a first opening warms up what the frame loop keeps
    Frames(90);
    ressBtn->Active = true;
    Frames(2);
    Die();
    // What the second opening itself allocates falls outside the count, which starts after these
    // two frames.
    Frames(2);
    testsupport::AllocationCounter counter;
    Frames(150); // slide, fades, note header and two seconds of the countdown
    EXPECT_EQ(counter.count(), 0u);
    // Reading 7 confirms that the countdown's digit changed within the counted frames, so
    // rewriting the text is covered by the zero.
    EXPECT_EQ(gui->timerTm->text, "7");
}

TEST_F(ResurrectionLook, ARunEndAsksForAnInterstitialUnlessAllThreeTasksAreComplete) {
    std::vector<std::pair<float, float>> asked;
    // The request is only recorded, so the test sees whether it was made and with which arguments.
    gui->CallCommercial = [&](float t1, float t2) { asked.emplace_back(t1, t2); };
    ChallengeController* challenges = ChallengeController::Instance();
    ASSERT_NE(challenges, nullptr);
    auto current = std::make_shared<Challenge>(0, std::vector<RewardInfo>{});
    current->tasks = {Task("a {0}"), Task("b {0}"), Task("c {0}")};
    for (const auto& t : current->tasks)
        t->isCompleted = true;
    challenges->SetCurrentChallenge(current);

    gui->ShowInterstitial(2.5f);
    EXPECT_TRUE(asked.empty()) << "the level-up screen comes instead";

    // The controller holds the same challenge object, so clearing one flag is enough; it need not
    // be set again.
    current->tasks[1]->isCompleted = false;
    gui->ShowInterstitial(2.5f);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(2.5f, 0.0f));
}

} // namespace
