/*
 * Writes bottom-up pixels as an upright PNG and keeps capture requests until the window takes
 * them. Frame captures share a single slot, while texture reads queue in order. Neither store is
 * locked, so requesting and taking need to happen on one thread.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Casting width first makes the product a size_t, so a large image does not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> upright(stride * height);
    // With a height of 3, output row 0 comes from source row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.data() + (height - 1 - y) * stride, stride, upright.data() + y * stride);
    const bool ok =
        stbi_write_png(path.c_str(), width, height, 4, upright.data(), static_cast<int>(stride)) != 0;
    if (!ok) Log::Error("Screenshot could not be written: " + path);
    return ok;
}

bool SaveScreenshot(GlRenderBackend& backend, const std::string& path) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!backend.ReadPixels(pixels, w, h)) return false;
    return WritePng(path, w, h, pixels);
}

namespace {
FrameCaptureFn& PendingCapture() {
    static FrameCaptureFn pending;
    return pending;
}
using TextureReads = std::vector<std::pair<std::weak_ptr<RenderTexture>, FrameCaptureFn>>;
TextureReads& PendingReads() {
    static TextureReads pending;
    return pending;
}
} // namespace

void RequestTextureRead(std::weak_ptr<RenderTexture> texture, FrameCaptureFn fn) {
    PendingReads().emplace_back(std::move(texture), std::move(fn));
}

TextureReads TakeTextureReadRequests() {
    TextureReads taken;
    // The queue is empty before the caller runs any callback, so a request made inside one waits
    // for the next take.
    std::swap(taken, PendingReads());
    return taken;
}

void RequestFrameCapture(FrameCaptureFn fn) {
    PendingCapture() = std::move(fn);
}

FrameCaptureFn TakeFrameCaptureRequest() {
    FrameCaptureFn fn;
    // Swapping with an empty function leaves the slot surely empty, which a plain move does not
    // promise, so a request is served once.
    std::swap(fn, PendingCapture());
    return fn;
}

} // namespace engine
