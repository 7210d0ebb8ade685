/*
 * Records each sky or mesh draw as a Call, in submission order, instead of drawing it. The list
 * stays readable after EndFrame() until the next BeginFrame() empties it. Calls hold raw pointers,
 * so read them while the camera, mesh and material still exist.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::BeginFrame(int w, int h) {
    calls.clear();
    camerasThisFrame = 0;
    width = w;
    height = h;
}

void NullRenderBackend::BeginCamera(const CameraFrame&, const RenderSettings&) {
    ++camerasThisFrame;
}

void NullRenderBackend::DrawSky(const CameraFrame& frame, const Material& sky, const RenderSettings&) {
    Call c;
    c.camera = frame.camera;
    c.material = &sky;
    c.sky = true;
    calls.push_back(c);
}

void NullRenderBackend::Draw(const CameraFrame& frame, const DrawItem& item, const RenderSettings&) {
    Call c;
    c.camera = frame.camera;
    c.mesh = item.mesh;
    c.material = item.material;
    c.queue = item.queue;
    c.distance = item.distance;
    c.world = item.world;
    calls.push_back(c);
}

} // namespace engine
