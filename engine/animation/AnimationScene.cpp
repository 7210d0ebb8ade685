/*
 * Finds or makes the one AnimationScene of a scene and advances its live animations from a frame
 * hook. The hook holds the owning reference while the registry holds a weak one, so the registry
 * does not prolong its life. Animations are kept as raw pointers with their list position stored
 * in listIndex_.
 */
#include "engine/animation/AnimationScene.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<const Scene*, std::weak_ptr<AnimationScene>>& Registry() {
    static std::unordered_map<const Scene*, std::weak_ptr<AnimationScene>> r;
    return r;
}
} // namespace

AnimationScene::~AnimationScene() {
    auto& reg = Registry();
    auto it = reg.find(scene_);
    // While this destructor runs, its own weak entry has expired. An entry that has not expired
    // belongs to a newer AnimationScene registered under the same scene address and must stay.
    if (it != reg.end() && it->second.expired()) reg.erase(it);
    // An index of -1 is ignored by Remove, so an animation that outlives this object holds no
    // stale position.
    for (Animation* a : live_)
        a->listIndex_ = -1;
}

std::shared_ptr<AnimationScene> AnimationScene::Of(Scene* scene) {
    if (!scene) return nullptr;
    auto& reg = Registry();
    auto it = reg.find(scene);
    if (it != reg.end())
        if (auto existing = it->second.lock()) return existing;
    auto as = std::make_shared<AnimationScene>(scene);
    reg[scene] = as;
    // The hook owns the animations of its scene: both end together.
    scene->AddFrameHook(FrameHook::Animation, [as] { as->Run(); });
    return as;
}

std::shared_ptr<const AnimationClip> AnimationScene::LoadClip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::string error;
    std::shared_ptr<const AnimationClip> clip;
    if (auto parsed = LoadClipResource(path, &error))
        clip = std::make_shared<const AnimationClip>(std::move(*parsed));
    else
        Log::Error(error);
    clips_.emplace(path, clip);
    return clip;
}

void AnimationScene::Run() {
    const float dt = Time::deltaTime();
    // An animation event may enable or disable animations: walk by index, re-reading the size.
    for (std::size_t i = 0; i < live_.size(); ++i)
        live_[i]->Advance(dt);
}

int AnimationScene::Add(Animation* a) {
    live_.push_back(a);
    return static_cast<int>(live_.size()) - 1;
}

// Fills the gap with the last entry, so removal takes constant time but changes the order.
// Removing index 1 from A, B, C, D leaves A, D, C, and D's listIndex_ becomes 1.
void AnimationScene::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(live_.size())) return;
    live_[index] = live_.back();
    live_[index]->listIndex_ = index;
    live_.pop_back();
}

} // namespace engine
