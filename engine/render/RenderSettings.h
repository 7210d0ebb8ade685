#pragma once
// Scene-wide look: fog, sky material, ambient light and the one directional sun light.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float fogDensity = 0.01f;
    // Drawn behind everything by cameras that clear to the sky.
    std::shared_ptr<Material> skybox;
    Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    // Direction the sunlight travels, and its colour.
    Vector3 sunDirection{0.3f, -0.8f, 0.5f};
    Color sunColor{1, 0.96f, 0.9f, 1};

    // The running scene's settings (fog, sky), which game code changes from anywhere.
    static RenderSettings& scene();
};

} // namespace engine
