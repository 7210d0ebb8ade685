#pragma once
// What a renderer needs from a graphics API. The null backend records calls (tests, headless runs);
// the GL backend draws.
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
struct DrawItem;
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
    virtual void EndCamera(const CameraFrame& frame) = 0;
    virtual void EndFrame() = 0;
};

} // namespace engine
