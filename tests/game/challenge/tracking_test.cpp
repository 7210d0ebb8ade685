/*
 * Feeds hand-made frame records to UpdateChallange and checks what they add up to. The data
 * reaches three places: the run totals in challengeData, the condition accumulators in subHelper,
 * and the counters of the tasks in the current challenge. The fixture first has the controller
 * build a challenge, then tests overwrite its positions with tasks of their own.
 * UpdateAndClearData closes a run by folding the totals and clearing the run data.
 */
#include "game/challenge/ChallengeController.h"
#include "game/challenge/SubTaskKinds.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

using Data = ChallengeCheckers::CheckerData;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Tracking : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::InitState(99);
        ASSERT_TRUE(cc.LoadTasks());
        current = cc.BuildNextChallenge(25); // a generated challenge becomes current
        ASSERT_TRUE(current);
        // Place writes through current, so it must be the very object the controller updates.
        ASSERT_EQ(cc.challenge(), current);
    }
    // Puts a copy of catalogue task `name` at position `cell`, with the condition `sub` (or none).
    std::shared_ptr<MainTask> Place(int cell, const std::string& name, SubTask* sub, float limit,
                                    bool perRun) {
        for (auto& t : cc.tasks)
            if (t->tname == name) {
                // A clone leaves the catalogue entry untouched; since Clone carries globTmpCounter
                // over, it is zeroed below.
                auto copy = t->Clone();
                copy->subTask = sub;
                copy->limmit = limit;
                copy->isPerSession = perRun;
                copy->globTmpCounter = 0;
                current->tasks[cell] = copy;
                return copy;
            }
        ADD_FAILURE() << name;
        return nullptr;
    }
    SubTask* Condition(SubTask::Type type) {
        for (auto& s : cc.subTasks)
            if (s->type == type) return s.get();
        return nullptr;
    }
    // Runs `frames` frames of the given frame record during a run.
    void Frames(int frames, const Data& frame, bool inRun = true) {
        for (int i = 0; i < frames; ++i) {
            // UpdateChallange empties the record it is given, so every frame needs a fresh copy.
            Data d = frame;
            cc.UpdateChallange(d, inRun, kFrame);
        }
    }
    ChallengeController cc;
    std::shared_ptr<Challenge> current;
};

Data Frame() {
    Data d;
    // Set explicitly because an empty record holds 0, which is a valid animal index; -1 stands for
    // no beast form.
    d.animalForm = -1;
    d.location = 1;
    return d;
}

} // namespace

TEST_F(Tracking, HeldSlideCountsEverySixTenthsOfASecond) {
    auto slides = Place(0, "SlideMore", nullptr, 100, true);
    Data sliding = Frame();
    sliding.isSlide = true;
    Frames(90, sliding); // 1.5 s held: at the start, after 0.6 s and after 1.2 s
    EXPECT_EQ(cc.challengeData.slides, 3);
    EXPECT_EQ(slides->counter, 3);
    // One released frame is enough to restart the timing: had the slide gone on, the fourth count
    // would have waited until 1.8 s.
    Frames(1, Frame()); // released
    Frames(1, sliding); // a new slide counts at once
    EXPECT_EQ(cc.challengeData.slides, 4);
}

TEST_F(Tracking, JumpsCountByEdgesAndOnlyInARun) {
    Data jumping = Frame();
    jumping.isJump = true;
    Frames(40, jumping); // one long jump
    Frames(5, Frame());
    Frames(3, jumping); // a second, short one
    EXPECT_EQ(cc.challengeData.jumps, 2);
    // Release and press form another edge, which would make 3 if frames outside a run counted.
    Frames(5, Frame(), false);
    Frames(5, jumping, false);
    EXPECT_EQ(cc.challengeData.jumps, 2);
}

TEST_F(Tracking, LandConditionCountsOnlyInItsBiome) {
    SubTask* land = Condition(SubTask::TYPE_SUB_WHYLE_LOCATION);
    ASSERT_TRUE(land);
    land->value = 3;
    auto souls = Place(1, "SoulMore", land, 1000, false);
    auto plain = Place(2, "SoulMore", nullptr, 1000, false);
    Data frame = Frame();
    frame.collectSouls = 2;
    frame.location = 2;
    Frames(10, frame);
    frame.location = 3;
    Frames(5, frame);
    // Of 15 frames with 2 souls each, only the last 5 were in land 3: 10 for the conditioned task,
    // 30 for the plain one.
    EXPECT_EQ(souls->counter, 10);
    EXPECT_EQ(plain->counter, 30);
    // Only the task's own position holds the count.
    EXPECT_EQ(cc.subHelper.subData[SubTask::TYPE_SUB_WHYLE_LOCATION][1].collectSouls, 10);
    EXPECT_EQ(cc.subHelper.subData[SubTask::TYPE_SUB_WHYLE_LOCATION][2].collectSouls, 0);
}

TEST_F(Tracking, BeingImmortalAlsoCountsUnderTheShield) {
    auto immortal =
        Place(0, "DistanceMore", Condition(SubTask::TYPE_SUB_WHILE_GEM_RUN_NO_LIMIT), 1000, false);
    auto magnet = Place(1, "DistanceMore", Condition(SubTask::TYPE_SUB_WHILE_GEM_MAGNET), 1000, false);
    Data frame = Frame();
    frame.distance = 1;
    frame.isShild = true;
    Frames(10, frame);
    frame.isShild = false;
    frame.isRunNoLimit = true;
    Frames(5, frame);
    frame.isRunNoLimit = false;
    frame.isMagnet = true;
    Frames(3, frame);
    // 10 frames under the shield plus 5 with isRunNoLimit make 15; the magnet frames add nothing
    // to it.
    EXPECT_EQ(immortal->counter, 15);
    EXPECT_EQ(magnet->counter, 3);
    EXPECT_EQ(cc.subHelper.subData[SubTask::TYPE_SUB_WHILE_GEM_SHILD][0].distance, 10);
}

TEST_F(Tracking, BeastFormTimeCountsInFormDuringARunWhereverTheTaskSits) {
    auto keep = cc.MakeKeepAnimForm(20, true);
    keep->limmit = 20;
    keep->isLimmitBuilded = true;
    current->tasks[2] = keep; // not the first position
    Data frame = Frame();
    Frames(60, frame); // a second outside the form
    frame.animalForm = 4;
    Frames(120, frame);       // two seconds in form
    Frames(60, frame, false); // outside a run no time passes
    // 120 frames at 1/60 s are 2 seconds. The tolerance of 0.05, three frames, leaves room for
    // summed float steps.
    EXPECT_NEAR(keep->counter, 2.0f, 0.05f);
}

TEST_F(Tracking, SoulsAtDeathAndTheFrameRecordIsEmptiedAfterUse) {
    auto dead = cc.MakeSoulWhileDead(SubTask::TYPE_END);
    dead->limmit = 10;
    current->tasks[0] = dead;
    Data frame = Frame();
    frame.collectSouls = 4;
    Frames(2, frame);
    frame.isDead = true;
    Data d = frame;
    cc.UpdateChallange(d, true, kFrame);
    // The two frames before death carried 8 souls, yet only the 4 of the death frame count.
    EXPECT_EQ(dead->counter, 4);
    EXPECT_EQ(d.collectSouls, 0);
    EXPECT_FALSE(d.isDead);
    EXPECT_EQ(d.animalForm, 0); // the empty record

    ChallengeController none;
    Data untouched = frame;
    none.UpdateChallange(untouched, true, kFrame);
    // With no challenge the record is left as it was, unlike the emptied one above.
    EXPECT_EQ(untouched.collectSouls, 4);
}

TEST_F(Tracking, EndOfRunFoldsTotalsAndRestartsPerRunTasks) {
    auto total = Place(0, "DistanceMore", nullptr, 1000, false);
    auto perRun = Place(1, "DistanceMore", nullptr, 1000, true);
    Data frame = Frame();
    frame.distance = 10;
    Frames(40, frame); // 400 m
    cc.UpdateAndClearData(25);
    EXPECT_EQ(cc.challenge(), current);
    EXPECT_EQ(total->globTmpCounter, 400);
    EXPECT_EQ(cc.challengeData.distance, 0);
    Frames(10, frame); // next run: 100 m
    // 400 folded plus 100 new gives 500, while the per-run task starts over and shows 100.
    EXPECT_EQ(total->counter, 500);
    EXPECT_EQ(perRun->counter, 100);
}
