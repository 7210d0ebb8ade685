#include "engine/render/Renderer.h"

#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

void Renderer::Render(const std::vector<Camera*>& cameras, DrawList& list, const RenderSettings& settings,
                      int width, int height) {
    ordered_.clear();
    for (Camera* c : cameras)
        if (c && c->isRendering()) ordered_.push_back(c);
    // Insertion sort: stable and allocation-free, and there are only a few cameras.
    for (std::size_t i = 1; i < ordered_.size(); ++i)
        for (std::size_t j = i; j > 0 && ordered_[j]->depth < ordered_[j - 1]->depth; --j)
            std::swap(ordered_[j], ordered_[j - 1]);

    backend_.BeginFrame(width, height);
    for (Camera* cam : ordered_) {
        if (cam->targetTexture)
            cam->SetTargetSize(cam->targetTexture->width(), cam->targetTexture->height());
        else
            cam->SetTargetSize(width, height);
        CameraFrame frame;
        frame.camera = cam;
        frame.view = cam->worldToCameraMatrix();
        frame.projection = cam->projectionMatrix();
        frame.viewProjection = frame.projection * frame.view;
        const Rect r = cam->pixelRect();
        frame.viewportX = static_cast<int>(std::lround(r.x));
        frame.viewportY = static_cast<int>(std::lround(r.y));
        frame.viewportWidth = static_cast<int>(std::lround(r.width));
        frame.viewportHeight = static_cast<int>(std::lround(r.height));
        if (frame.viewportWidth <= 0 || frame.viewportHeight <= 0) continue;

        backend_.BeginCamera(frame, settings);
        if (cam->clearFlags == CameraClearFlags::Skybox && settings.skybox && settings.skybox->shader())
            backend_.DrawSky(frame, *settings.skybox, settings);
        list.Sort(*cam);
        for (std::uint32_t i : list.sorted())
            backend_.Draw(frame, list.items()[i], settings);
        backend_.EndCamera(frame);
    }
    backend_.EndFrame();
}

} // namespace engine
