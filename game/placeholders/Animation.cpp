/*
 * Registers the component and its clip data; playing and time are not described.
 */
#include "game/placeholders/Animation.h"

void Animation::Describe(engine::TypeBuilder& t) {
    t.Field("clip", &Animation::clip);
    t.Field("length", &Animation::length);
    t.Field("KeyTimes", &Animation::KeyTimes);
    t.Field("KeyRotations", &Animation::KeyRotations);
}

REGISTER_COMPONENT(Animation);
