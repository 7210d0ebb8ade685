#pragma once
// Draws a frame: every enabled camera in increasing depth (ties keep the given order), each with
// its clear, then the draw list in sorted order with the sky (when the camera clears to the sky)
// between the opaque and the transparent queues. Screen cameras before the last one that clears
// the whole screen are skipped: nothing of their picture would remain.
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;

class Renderer {
  public:
    explicit Renderer(RenderBackend& backend) : backend_(backend) {}

    // width/height: the screen size; cameras without a target texture take it as their target size.
    void Render(const std::vector<Camera*>& cameras, DrawList& list, const RenderSettings& settings,
                int width, int height);

    RenderBackend& backend() { return backend_; }

    // Leaves passes or shaders out of every frame (for measuring what they cost).
    void SetPassFilter(RenderPassFilter filter) { filter_ = std::move(filter); }

  private:
    RenderBackend& backend_;
    RenderPassFilter filter_;
    std::vector<Camera*> ordered_;
};

} // namespace engine
