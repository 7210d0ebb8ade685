// The bot's goals beyond staying alive: souls, the beast form and the resurrection screen, and the
// taps on the buttons they need.
#include "game/bot/RunnerBot.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/bot/InputFeed.h"
#include "game/core/GameInfo.h"
#include "game/utils/SceneNames.h"

#include <cmath>

namespace {
constexpr float SideStepSeconds = 0.2f; // about how long a lane change takes
constexpr float MorphDelay = 0.4f;      // the morph button fades in once the meter is full
constexpr float ScreenDelay = 0.5f;     // a human look at the resurrection screen before tapping
constexpr float RetrySeconds = 1.0f;    // a tap that did nothing is tried again after this
constexpr float LessonDelay = 0.8f;     // reading the morph lesson's splash
// An item belongs to the lane whose centre is within half a lane of it.
float LaneHalf(const RunnerBot::View& v) {
    return std::fabs(v.lanes[0] - v.lanes[1]) * 0.5f;
}

} // namespace

int RunnerBot::SoulLane(const View& v, const std::array<float, 3>& clear) const {
    if (!settings_.steerForSouls || v.itemCount == 0) return -1;
    // Safe: no blocking obstacle in the lane within sight, and none soon in the lanes crossed on
    // the way there. A dodge is never traded for a soul.
    const float aimed = sentZ_ < 1e8f ? sentZ_ : v.z;
    int from = 1;
    for (int l = 0; l < 3; ++l)
        if (std::fabs(v.lanes[l] - aimed) < std::fabs(v.lanes[from] - aimed)) from = l;
    const float crossing = v.speed * (SideStepSeconds * 2) + 0.2f;
    std::array<float, 3> pull{};
    for (int l = 0; l < 3; ++l) {
        if (clear[l] < 1e8f) continue;
        bool way = true;
        for (int k = std::min(from, l); k <= std::max(from, l); ++k)
            way = way && clear[k] > crossing;
        if (!way) continue;
        // The nearest items pull hardest; one out of reach for a lane change does not pull.
        const float reach = l == from ? 0.0f : v.speed * SideStepSeconds;
        for (int i = 0; i < v.itemCount; ++i) {
            const Item& it = v.items[i];
            if (std::fabs(it.side - v.lanes[l]) > LaneHalf(v) || it.ahead < reach) continue;
            pull[l] = std::max(pull[l], it.worth / (std::max(it.ahead, 0.0f) + 0.3f));
        }
    }
    int best = -1;
    for (int l = 0; l < 3; ++l)
        if (pull[l] > 0 && (best < 0 || pull[l] > pull[best])) best = l;
    // Keep the lane aimed at while it pulls nearly as well, so the runner does not wander.
    if (best >= 0 && pull[from] >= 0.8f * pull[best]) best = from;
    return best;
}

void RunnerBot::DecideMorph(const View& v, Plan& p) {
    // The lesson stops time, so its wait runs on real time: a look at the splash, then the tap.
    if (v.morphLesson) {
        lessonWait_ += engine::Time::unscaledDeltaTime();
        if (lessonWait_ >= LessonDelay && cooldown_ == 0) {
            p.lessonTap = true;
            lessonWait_ = LessonDelay - RetrySeconds;
        }
        return;
    }
    lessonWait_ = 0;
    if (!v.morphReady) {
        morphWait_ = 0;
        formsAtPress_ = -1;
        return;
    }
    // Pressed once and the form started (a form without powers keeps the meter full): done until
    // the meter is full again.
    if (formsAtPress_ >= 0 && v.formsStarted != formsAtPress_) return;
    morphWait_ += engine::Time::deltaTime();
    if (morphWait_ < MorphDelay || cooldown_ > 0 || p.swipe != Swipe::None) return;
    p.morph = true;
    formsAtPress_ = v.formsStarted;
    morphWait_ = MorphDelay - RetrySeconds;
}

void RunnerBot::DecideScreen(const View& v, Plan& p) {
    if (!v.resurrectionScreen) {
        screenWait_ = 0;
        videoTried_ = false;
        shareTried_ = false;
        return;
    }
    screenWait_ += engine::Time::deltaTime();
    if (settings_.shareDeaths && v.sharing) return; // the photo is on its way or being shared
    if (screenWait_ < ScreenDelay || cooldown_ > 0) return;
    if (settings_.shareDeaths && !shareTried_ && v.sharePhoto) {
        p.tapTarget = v.sharePhoto;
        shareTried_ = true;
        screenWait_ = ScreenDelay - RetrySeconds;
        return;
    }
    // A video costs nothing but time: tried once per death (an unserved one leaves the screen up).
    if (settings_.takeVideos && v.videoOffered && !videoTried_) {
        p.tap = Tap::Video;
        videoTried_ = true;
        ++resurrectionVideos_;
    } else {
        p.tap = settings_.resurrectWithGems && v.gems >= v.price ? Tap::Resurrect : Tap::Skip;
    }
    screenWait_ = ScreenDelay - RetrySeconds;
}

const engine::GameObject* RunnerBot::IfShown(const engine::GameObject* go) {
    return go && go->activeInHierarchy() ? go : nullptr;
}

const engine::Transform* RunnerBot::MorphButton() const {
    const engine::GameObject* button = IfShown(morphBtn_);
    return button ? button->transform() : nullptr;
}

bool RunnerBot::TapPoint(const engine::Transform* target, engine::Vector2& out) {
    if (!target) return false;
    const engine::Camera* cam = GameInfo::GuiCamera;
    if (!cam)
        if (const engine::GameObject* go = engine::GameObject::Find(SceneNames::GuiCamera))
            cam = go->GetComponent<engine::Camera>();
    if (!cam) return false;
    const engine::Vector3 s = cam->WorldToScreenPoint(target->position());
    if (!(s.z > 0)) return false;
    out = {s.x, s.y};
    return true;
}

void RunnerBot::TapObject(const engine::Transform* target, InputFeed& feed) {
    engine::Vector2 at;
    if (!TapPoint(target, at)) return;
    // Down and up change the touch over two frames; no swipe starts meanwhile.
    feed.TouchDown(0, at);
    feed.TouchUp(0, at);
    cooldown_ = 3;
}
