#pragma once
// Backend without a GPU: records what would be drawn. Used by tests and headless runs.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
  public:
    struct Call {
        const Camera* camera = nullptr;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        int queue = 0;
        float distance = 0;
        Matrix4x4 world;
        bool sky = false;
    };

    void BeginFrame(int width, int height) override;
    void BeginCamera(const CameraFrame& frame, const RenderSettings& settings) override;
    void DrawSky(const CameraFrame& frame, const Material& sky, const RenderSettings& settings) override;
    void Draw(const CameraFrame& frame, const DrawItem& item, const RenderSettings& settings) override;
    void EndCamera(const CameraFrame&) override {}
    void EndFrame() override { ++frames; }

    // The last frame's calls, in order (storage reused across frames).
    std::vector<Call> calls;
    int frames = 0;
    int camerasThisFrame = 0;
    int width = 0, height = 0;
};

} // namespace engine
