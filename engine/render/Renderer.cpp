/*
 * Draws one frame by ordering the active cameras, dropping screen cameras whose picture would be
 * overwritten, and sending each remaining camera's groups to the backend. Backend calls are
 * nested: cameras begin and end inside the frame, and draws happen between a camera's begin and
 * end. The draw list is shared by the cameras and sorted again for each one.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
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

    // A screen camera whose picture a later camera clears away entirely is not drawn at all.
    std::size_t first = 0;
    // The last match wins, so with full-screen clears at positions 0 and 2, first becomes 2 and
    // screen cameras 0 and 1 are skipped.
    for (std::size_t i = 0; i < ordered_.size(); ++i) {
        const Camera* c = ordered_[i];
        const bool clearsAll =
            c->clearFlags == CameraClearFlags::Skybox || c->clearFlags == CameraClearFlags::SolidColor;
        if (!c->targetTexture && clearsAll && c->rect.x <= 0 && c->rect.y <= 0 &&
            c->rect.x + c->rect.width >= 1 && c->rect.y + c->rect.height >= 1)
            first = i;
    }

    backend_.BeginFrame(width, height);
    for (std::size_t ci = 0; ci < ordered_.size(); ++ci) {
        Camera* cam = ordered_[ci];
        // Cameras with a target texture are drawn regardless, since a later screen clear does not
        // touch their picture.
        if (ci < first && !cam->targetTexture) continue;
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
        // This test comes before BeginCamera, so skipping an empty viewport leaves no camera begun
        // without its EndCamera.
        if (frame.viewportWidth <= 0 || frame.viewportHeight <= 0) continue;

        backend_.BeginCamera(frame, settings);
        // The sky goes after the opaque queues, at the far plane with the depth test, so it only
        // fills what no opaque surface covers; transparent items then blend over it.
        bool skyPending = cam->clearFlags == CameraClearFlags::Skybox && settings.skybox &&
                          settings.skybox->shader() &&
                          !filter_.Skips(RenderPass::Sky, settings.skybox->shader().get());
        list.Sort(*cam, &frame.viewProjection);
        for (const DrawList::Group& g : list.groups()) {
            // The lead item stands for its whole group in the queue, sky and filter decisions.
            const DrawItem& item = list.lead(g);
            // The sky is settled before the filter is asked, so it keeps its place even when the
            // transparent group that triggers it is skipped.
            if (skyPending && item.queue > RenderQueue::GeometryLast) {
                backend_.DrawSky(frame, *settings.skybox, settings);
                skyPending = false;
            }
            if (!filter_.empty() && filter_.Skips(PassOf(*cam, item.queue), item.material->shader().get()))
                continue;
            if (g.count == 1)
                backend_.Draw(frame, item, settings);
            else
                backend_.DrawInstanced(frame, list.items().data(), list.members().data() + g.first, g.count,
                                       settings);
        }
        // No transparent group came up, so the sky is still owed.
        if (skyPending) backend_.DrawSky(frame, *settings.skybox, settings);
        backend_.EndCamera(frame);
    }
    backend_.EndFrame();
}

} // namespace engine
