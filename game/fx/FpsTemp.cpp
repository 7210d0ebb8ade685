/*
 * Gathers a rate per frame in Update and writes the mean to the text when the interval runs out,
 * then starts a new interval; Start disables the component when there is no text.
 */
#include "game/fx/FpsTemp.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(FpsTemp);

void FpsTemp::Describe(engine::TypeBuilder& t) {
    t.Field("updateInterval", &FpsTemp::updateInterval);
}

void FpsTemp::Start() {
    text_ = GetComponent<engine::TextMesh>();
    if (!text_) {
        engine::Log::Info("FramesPerSecond needs a GUIText component!");
        SetEnabled(false);
        return;
    }
    timeleft_ = updateInterval;
}

void FpsTemp::Update() {
    const float dt = engine::Time::deltaTime();
    timeleft_ -= dt;
    if (dt > 0) accum_ += engine::Time::timeScale() / dt;
    ++frames_;
    if (timeleft_ > 0) return;
    // This is the mean of the rates: at time scale 1, frames of 0.02 and 0.01 s give (50 + 100) /
    // 2 = 75.
    Shown = frames_ > 0 ? accum_ / static_cast<float>(frames_) : 0;
    std::snprintf(buffer_, sizeof buffer_, "%.2f", static_cast<double>(Shown));
    if (text_) text_->text.assign(buffer_); // keeps its storage
    timeleft_ = updateInterval;
    accum_ = 0;
    frames_ = 0;
}
