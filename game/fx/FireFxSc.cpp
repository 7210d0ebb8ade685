/*
 * Plays a texture sequence on the object's material. Start loads the frames and picks the first
 * one to show; Update gathers elapsed time in clock_ and steps Frame through the loaded textures.
 */
#include "game/fx/FireFxSc.h"

#include "engine/render/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/fx/FxMath.h"

REGISTER_COMPONENT(FireFxSc);

void FireFxSc::Describe(engine::TypeBuilder& t) {
    t.Field("TextureSequence", &FireFxSc::TextureSequence);
    t.Field("FrameStep", &FireFxSc::FrameStep);
}

void FireFxSc::Start() {
    frames_.clear();
    // A path that fails to load is left out, so indices count loaded frames, not paths.
    for (const std::string& path : TextureSequence)
        if (auto tex = engine::RenderAssets::LoadTexture(path)) frames_.push_back(std::move(tex));
    if (auto* r = GetComponent<engine::MeshRenderer>()) mat_ = r->material();
    const int n = static_cast<int>(frames_.size());
    fx::Random rng(static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u);
    Frame = n > 1 ? rng.Range(0, n - 1) : 0;
    if (mat_ && n > 0) mat_->SetMainTexture(frames_[static_cast<std::size_t>(Frame)]);
}

void FireFxSc::Update() {
    // A step of zero or less would keep the loop below from ending.
    if (!mat_ || frames_.empty() || FrameStep <= 0) return;
    clock_ += engine::Time::deltaTime();
    bool changed = false;
    // With a step of 0.08, a clock of 0.2 advances two frames and keeps 0.04.
    while (clock_ >= FrameStep) {
        clock_ -= FrameStep;
        Frame = (Frame + 1) % static_cast<int>(frames_.size());
        changed = true;
    }
    if (changed) mat_->SetMainTexture(frames_[static_cast<std::size_t>(Frame)]);
}
