/*
 * Holds one settings object for the process, created on first use.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::scene() {
    static RenderSettings settings;
    return settings;
}

} // namespace engine
