#pragma once
// Placeholder for the renderer's scene settings (sky material and fog colour) until the renderer
// offers them.
#include "engine/math/Color.h"

#include <string>

struct RenderSettings {
    static inline std::string skybox;
    static inline engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
};
