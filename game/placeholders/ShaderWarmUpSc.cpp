/*
 * Waits the set number of frames, then destroys its own object.
 */
#include "game/placeholders/ShaderWarmUpSc.h"

REGISTER_COMPONENT(ShaderWarmUpSc);

engine::Routine ShaderWarmUpSc::WarmUp() {
    for (int i = 0; i < Frames; ++i)
        co_await engine::NextFrame();
    Destroy(gameObject());
}
