// The tutorial's lessons: tiles handed out in order with their soul lines, the start and end points,
// messages once the start is passed, success and the flags, a restart after a death, the morph
// lesson's full meter, filler tiles and the distance held at 0.
#include "tests/support/RunSceneFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "game/localization/LocalizationController.h"

using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

namespace {

// Runs the tutorial on two small hand-made lessons, so the tests know the tiles, messages and
// scripts in advance. Next stands in for the track generator asking for a tile at a position, and
// RunTo puts the runner somewhere and lets one frame pass. The two are independent: handing out
// tiles does not move the runner, and running does not ask for tiles.
class Tutorial : public RunSceneFixture {
  protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        gen = GameObject::Create("GenHelper")->transform();
        // Two short lessons; the first completes the dodge step.
        TutScenario a{"A",
                      {TutTile{{1, 1, 1}, true, 0, 12}, TutTile{{1, 7, 10}, false, 4, 0}, TutTile{{1, 1, 6}}},
                      {TutMsg{"TUT_JUMP", TutMsgAnim::None, 2, 0, TutAnim::ArrowBtoU},
                       TutMsg{"TUT_AGAIN", TutMsgAnim::None, 2, 1, TutAnim::None}},
                      TutScript::CompleteTut1};
        TutScenario b{"B", {TutTile{{1, 1, 1}, true}, TutTile{{1, 1, 1}}}, {}, TutScript::Morph};
        // Set before StartRun and IniTutorial, so that both already work with these lessons.
        tutorial->Tutorial = {a, b};
        StartRun();
        tutorial->IniTutorial();
    }
    // Hands out the next tile with the generation point at x.
    Vector4 Next(float x) {
        // The position matters as well as the order of calls: the lesson's end point is taken from
        // where the generation point stands when the last tile is handed out.
        gen->SetPosition({x, 0, 0});
        return tutorial->GetTile(gen);
    }
    void RunTo(float x) {
        player->SetPosition({x, 0, 0});
        Frames(1);
    }
    engine::Transform* gen = nullptr;
};

TEST_F(Tutorial, TilesComeInOrderWithTheirSoulLinesThenClearFillers) {
    // The result holds config, type and variant in x, y and z, and the soul line in w, where 4
    // means no souls.
    EXPECT_EQ(Next(0), Vector4(1, 1, 1, 0));
    EXPECT_TRUE(tutorial->StartSpwned);
    EXPECT_EQ(coins->CoinsForPlasement, 12) << "the tile's soul budget";
    EXPECT_EQ(Next(1.5f), Vector4(1, 7, 10, 4));
    EXPECT_FALSE(tutorial->EndSpwned);
    // The third tile names no soul line in SetUp, so this 4 is the default.
    EXPECT_EQ(Next(3), Vector4(1, 1, 6, 4));
    EXPECT_TRUE(tutorial->EndSpwned);
    EXPECT_EQ(tutorial->EndPos, Vector3(3, 0, 0)) << "where the last tile begins";
    // The lesson has three tiles, so the fourth request gets a filler. Its variant is drawn at
    // random, which is why z is not checked.
    const Vector4 filler = Next(4.5f);
    EXPECT_EQ(filler.x, 1);
    EXPECT_EQ(filler.y, 1);
    EXPECT_EQ(filler.w, 4) << "fillers carry no souls";
}

TEST_F(Tutorial, MessagesStartOnlyOnceTheStartPointIsPassedAndTheDistanceStaysZero) {
    Next(0);
    // The start tile was handed out at x = 0, so the whole loop stays short of the start point.
    for (float x = -1; x < 0; x += 0.1f) {
        RunTo(x);
        EXPECT_EQ(tutorial->ShownPicture(), TutAnim::None) << "still approaching at " << x;
    }
    RunTo(0.1f);
    RunTo(0.2f); // the first frame whose distance grows
    EXPECT_EQ(tutorial->ShownPicture(), TutAnim::ArrowBtoU);
    EXPECT_EQ(tutorial->ShownText(), LocalizationController::GetStr("TUT_JUMP"));
    // Seventy frames take the runner from 0.2 to 0.2 + 69 * 0.05 = 3.65, enough for the second
    // message to take over.
    for (int i = 0; i < 70; ++i)
        RunTo(0.2f + i * 0.05f);
    EXPECT_EQ(tutorial->ShownText(), LocalizationController::GetStr("TUT_AGAIN"))
        << "a later message replaces the first";
    // Still 0 although the runner has moved several units.
    EXPECT_EQ(ssc->Distance.GetValue(), 0.0f);
}

TEST_F(Tutorial, PassingTheLastTileCompletesTheLessonAndItsStep) {
    Next(0);
    Next(1.5f);
    Next(3);
    // All three tiles are out, with the end point at x = 3, so running past 3 finishes the lesson.
    for (float x = 0; x < 3.3f; x += 0.1f)
        RunTo(x);
    // The index counts from 0, so 1 is the second lesson.
    EXPECT_EQ(tutorial->ActieScenario, 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Tut(1)), 1);
    EXPECT_EQ(tutorial->ScenariosPassed, 1);
    // The next lesson is the morph lesson: its meter is full as soon as it is queued.
    EXPECT_EQ(runner->Boost, Core_CharacterBoosts::FullMeter);
    // Already saved, although no tile of the morph lesson has been handed out.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Tut(3)), 1);
}

TEST_F(Tutorial, ADeathRestartsTheLessonAfterOneClearTileAndItsMessagesPlayAgain) {
    Next(0);
    RunTo(0.1f);
    RunTo(0.2f);
    // Makes sure the message did play, so that the false checked further down proves a reset.
    ASSERT_TRUE(tutorial->Tutorial[0].MsgArr[0].Played);
    Next(1.5f);
    tutorial->ScenarioFail();
    // The lesson's third tile would be due here; after the failure a clear tile without souls
    // comes instead, and the lesson begins again with the request after it.
    EXPECT_EQ(Next(3), Vector4(1, 1, 2, 4));
    EXPECT_EQ(Next(4.5f), Vector4(1, 1, 1, 0)) << "the lesson from its first tile";
    EXPECT_FALSE(tutorial->Tutorial[0].MsgArr[0].Played);
    EXPECT_EQ(tutorial->ScenariosRetried, 1);

    // A retry of the morph lesson fills the meter again.
    tutorial->ActieScenario = 1;
    // A partly filled meter, so that the full one below must come from ScenarioFail.
    runner->Boost = 10;
    tutorial->ScenarioFail();
    EXPECT_EQ(runner->Boost, Core_CharacterBoosts::FullMeter);
}

TEST_F(Tutorial, FillersAlternateBetweenTwoApprovedVariantsAndFallBackToTheTempleTile) {
    engine::Random::InitState(7);
    tutorial->ApprovedEmptyTiles = {1, 6};
    int last = 0;
    for (int i = 0; i < 60; ++i) {
        const int v = tutorial->GetApprovedEmptyTile();
        // Variant 4, the temple tile, can turn up between the approved ones. Skipping it leaves
        // last unchanged, so the alternation must hold across it: 1, 4, 6 passes and 1, 4, 1
        // fails.
        if (v == 4) continue;
        EXPECT_NE(v, last);
        last = v;
    }
    tutorial->ApprovedEmptyTiles = {};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tutorial->GetApprovedEmptyTile(), 4);
    tutorial->ApprovedEmptyTiles = {3, 3}; // cannot alternate: repeats instead of hanging
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(tutorial->GetApprovedEmptyTile(), 0);
}

TEST_F(Tutorial, BrokenContentIsNamedAndTheLessonsStay) {
    const std::size_t lessons = tutorial->Tutorial.size();
    // In turn: a value that is not a list, a lesson with no tiles, a tile index of two numbers
    // instead of three, a soul line that is not accepted, and an unknown script name.
    for (const char* text :
         {R"({"Tutorial": 3})", R"({"Tutorial": [{"TilesArr": []}]})",
          R"({"Tutorial": [{"TilesArr": [{"TileIndex": [1, 1]}]}]})",
          R"({"Tutorial": [{"TilesArr": [{"TileIndex": [1, 1, 1], "TileSoulsLine": 3}]}]})",
          R"({"Tutorial": [{"TutScript": "Dance", "TilesArr": [{"TileIndex": [1, 1, 1]}]}]})"}) {
        engine::Log::Clear();
        EXPECT_FALSE(tutorial->LoadContent(nlohmann::json::parse(text), "test")) << text;
        EXPECT_TRUE(engine::Log::Contains("Tutorial: test: ")) << text;
        // A failed load leaves the number of lessons as it was.
        EXPECT_EQ(tutorial->Tutorial.size(), lessons);
    }
}

TEST_F(Tutorial, TheGamesLessonsLoadAndUseTilesOfTheManifest) {
    // A separate object, so that the two lessons from SetUp are not mixed with the loaded ones.
    Core_TutorialControlSc fresh;
    ASSERT_TRUE(fresh.LoadContent("Tutorial/Scenarios"));
    ASSERT_GE(fresh.Tutorial.size(), 3u);
    EXPECT_EQ(fresh.Tutorial.back().Script, TutScript::EndTutorial);
    // Slot 0 stays unused so that the index equals the number of the tutorial step.
    bool steps[4] = {};
    for (const TutScenario& s : fresh.Tutorial) {
        steps[1] |= s.Script == TutScript::CompleteTut1;
        steps[2] |= s.Script == TutScript::CompleteTut2;
        // The morph script counts for step 3 too, since queuing that lesson saves the same key.
        steps[3] |= s.Script == TutScript::CompleteTut3 || s.Script == TutScript::Morph;
        // Messages wait for the start point, which comes from the tile with this flag, so a lesson
        // needs exactly one.
        EXPECT_EQ(std::count_if(s.TilesArr.begin(), s.TilesArr.end(),
                                [](const TutTile& t) { return t.TileStartFlag; }),
                  1)
            << s.ScenarioName << " has one start tile";
    }
    EXPECT_TRUE(steps[1] && steps[2] && steps[3]) << "every tutorial objective can be met";
}

} // namespace
