/*
 * Eases a sprite in and lets its alpha pulse, starting again from 0 after the sprite has been off.
 */
#include "game/fx/SpriteSineAnimation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/fx/FxMath.h"

REGISTER_COMPONENT(SpriteSineAnimation);

void SpriteSineAnimation::Describe(engine::TypeBuilder& t) {
    t.Field("mAnimShift", &SpriteSineAnimation::mAnimShift);
}

void SpriteSineAnimation::Awake() {
    sprite_ = GetComponent<engine::SpriteRenderer>();
    if (!sprite_) engine::Log::Error("Sprite Animator: Unable to get SpriteRenderer component");
}

void SpriteSineAnimation::Update() {
    if (!sprite_) return;
    if (!sprite_->isActiveAndEnabled()) {
        // Reset while the renderer is off, so its next appearance does not start at full strength.
        Amount = 0;
        return;
    }
    Amount = fx::Approach(Amount, 1, 1.2f, engine::Time::deltaTime());
    // At full Amount alpha swings between 0.4 and 0.8.
    sprite_->color.a = Amount * (0.6f + 0.2f * std::sin(1.1f * (engine::Time::time() + mAnimShift)));
}
