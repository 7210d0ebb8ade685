/*
 * Plays and measures named clips on an object's Animation component; a null object or one without
 * the component is handled like a missing clip.
 */
#include "game/menu/MenuCamAnim.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"

namespace MenuCamAnim {

namespace {
engine::Animation* Of(engine::GameObject* go) {
    return go ? go->GetComponent<engine::Animation>() : nullptr;
}
} // namespace

bool Play(engine::GameObject* camAnim, const std::string& clip, float speed) {
    engine::Animation* a = Of(camAnim);
    if (!a) return false;
    a->Stop(clip); // rewound, so a replay starts from the first key
    if (!a->Play(clip)) return false;
    // Set only after Play succeeded, so a failed call does not change the speed.
    if (engine::AnimationState* s = a->State(clip)) s->speed = speed;
    return true;
}

float Length(engine::GameObject* camAnim, const std::string& clip, float fallback) {
    engine::Animation* a = Of(camAnim);
    engine::AnimationState* s = a ? a->State(clip) : nullptr;
    // A clip of length 0 also gives the fallback.
    return s && s->length() > 0 ? s->length() : fallback;
}

} // namespace MenuCamAnim
