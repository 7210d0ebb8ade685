#pragma once
// What a renderer needs from a graphics API. The null backend records calls (tests, headless runs);
// the GL backend draws.
#include <cstddef>
#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Material;
struct RenderSettings;

// Per-camera state handed to the backend.
struct CameraFrame {
    const Camera* camera = nullptr;
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Size of the screen (the window's drawable area, or the offscreen target).
    virtual void BeginFrame(int width, int height) = 0;
    // Binds the camera's target and viewport, and clears as the camera asks.
    virtual void BeginCamera(const CameraFrame& frame, const RenderSettings& settings) = 0;
    virtual void DrawSky(const CameraFrame& frame, const Material& sky, const RenderSettings& settings) = 0;
    virtual void Draw(const CameraFrame& frame, const DrawItem& item, const RenderSettings& settings) = 0;
    // Items sharing mesh and material (opaque), `count` indices into `items`, nearest first. One
    // draw each unless the backend can do better.
    virtual void DrawInstanced(const CameraFrame& frame, const DrawItem* items, const std::uint32_t* members,
                               std::size_t count, const RenderSettings& settings) {
        for (std::size_t i = 0; i < count; ++i)
            Draw(frame, items[members[i]], settings);
    }
    virtual void EndCamera(const CameraFrame& frame) = 0;
    virtual void EndFrame() = 0;
};

} // namespace engine
