// The bot's look at its objectives: once per run, a few seconds in, it opens the pause screen and
// reads the three rows. When two are done and the third has not moved over several looks, it is one
// this bot cannot reach (it buys no boosts, say); when the row offers a skip and the window offers
// gems, the bot pays for it. With skip videos it does not wait for the other two and takes the
// window's video instead. Everything goes through the screen: taps on the pause button, the row's
// skip button, the window's gem or video button and resume.
#include "game/bot/RunnerBot.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/bot/InputFeed.h"
#include "game/levels/Menu_ObjectiveDisplaySc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SceneNames.h"

#include <string>

namespace {
constexpr float LookAfter = 4.0f;          // seconds into a run before the look
constexpr float ReadSeconds = 0.8f;        // real seconds spent on each screen before the next tap
constexpr float VideoAnswerSeconds = 1.5f; // a closed video's answer comes within a second
const std::string Rows[3] = {std::string(SceneNames::PauseObjectivePrefix) + "1",
                             std::string(SceneNames::PauseObjectivePrefix) + "2",
                             std::string(SceneNames::PauseObjectivePrefix) + "3"};

const engine::Transform* Shown(const std::string& name) {
    const engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->transform() : nullptr;
}
} // namespace

void RunnerBot::DecideObjectives(const View& v, Plan& p) {
    if (!settings_.skipStuckObjectives && !settings_.skipByVideo) return;
    const float dt = engine::Time::unscaledDeltaTime();
    switch (look_) {
    case Look::Waiting: {
        runSeconds_ += engine::Time::deltaTime();
        if (runSeconds_ < LookAfter || !v.running || v.morphLesson ||
            (tutorial_ && tutorial_->TutorialActive))
            return;
        const engine::GameObject* pause = IfShown(pauseBtn_);
        if (!pause || cooldown_ > 0) return;
        p.tapTarget = pause->transform();
        look_ = Look::Reading;
        lookWait_ = 0;
        return;
    }
    case Look::Reading: {
        if ((lookWait_ += dt) < ReadSeconds) return;
        // A challenge allows one skip: keep it for the last objective that holds the level.
        int pick = -1, done = 0, candidate = -1;
        for (int i = 0; i < 3; ++i) {
            const engine::GameObject* row = engine::GameObject::Find(Rows[i]);
            const auto* od = row ? row->GetComponent<Menu_ObjectiveDisplaySc>() : nullptr;
            if (!od || !od->DescriptionText) continue;
            const std::string text = od->DescriptionText->text;
            auto& seen = objectiveLooks_[text];
            seen.second = od->shownProgress > seen.first ? 0 : seen.second + 1;
            seen.first = od->shownProgress;
            const bool offered = od->SkipBtn && od->SkipBtn->gameObject()->activeInHierarchy();
            if (od->starLit)
                ++done;
            else if (offered && seen.second >= settings_.stuckLooks)
                candidate = i;
        }
        // A video skip costs nothing but time: with videos the bot does not wait for the other two.
        if (done == 2 || settings_.skipByVideo) pick = candidate;
        lookWait_ = 0;
        if (pick < 0) {
            p.tapTarget = Shown(SceneNames::PauseResumeBtn);
            look_ = Look::Done;
            return;
        }
        p.tapTarget = Shown(std::string(Rows[pick]) + "_Skip");
        lookRow_ = pick;
        look_ = Look::Window;
        return;
    }
    case Look::Window:
        if ((lookWait_ += dt) < ReadSeconds) return;
        lookWait_ = 0;
        if (const engine::Transform* video =
                settings_.skipByVideo ? Shown(SceneNames::PauseSkipVideo) : nullptr) {
            p.tapTarget = video; // the window closes; the video plays; the skip comes with its end
            videoPending_ = true;
            look_ = Look::Resume;
            lookWait_ = -VideoAnswerSeconds; // the skip comes a moment after the video closed
        } else if (const engine::Transform* gems =
                       settings_.skipStuckObjectives ? Shown(SceneNames::PauseSkipGems) : nullptr) {
            p.tapTarget = gems;
            ++objectivesSkipped_;
            look_ = Look::Resume;
        } else {
            p.tapTarget = Shown(SceneNames::PauseSkipClose);
            look_ = Look::Resume;
        }
        return;
    case Look::Resume:
        if ((lookWait_ += dt) < ReadSeconds) return;
        if (videoPending_) {
            // Paid only if the row now shows the objective done.
            videoPending_ = false;
            const engine::GameObject* row = engine::GameObject::Find(Rows[lookRow_]);
            const auto* od = row ? row->GetComponent<Menu_ObjectiveDisplaySc>() : nullptr;
            if (od && od->starLit) {
                ++objectivesSkipped_;
                ++objectivesSkippedByVideo_;
            } else {
                ++skipVideosUnpaid_;
            }
        }
        p.tapTarget = Shown(SceneNames::PauseResumeBtn);
        look_ = Look::Done;
        return;
    case Look::Done:
        return;
    }
}
