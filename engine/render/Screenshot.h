#pragma once
// PNG screenshots of rendered frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GlRenderBackend;
class RenderTexture;

// rgba: rows bottom-up (as GL reads them); the file is written top-down.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// Reads the backend's last frame and writes it.
bool SaveScreenshot(GlRenderBackend& backend, const std::string& path);

// The next drawn frame's pixels (rows bottom-up), for whoever asked. The window serves the request
// right after it draws; where nothing is drawn (headless) the request stays pending. A newer
// request replaces an older one.
using FrameCaptureFn = std::function<void(int width, int height, const std::vector<std::uint8_t>& rgba)>;
void RequestFrameCapture(FrameCaptureFn fn);
// The window's side: the pending request (empty when none), taken.
FrameCaptureFn TakeFrameCaptureRequest();

// The pixels of a render texture (rows bottom-up), read by the window after its next draw; as with
// frame captures, nothing answers where nothing is drawn. Requests queue; a texture gone by then
// is skipped.
void RequestTextureRead(std::weak_ptr<RenderTexture> texture, FrameCaptureFn fn);
// The window's side: every pending request, taken.
std::vector<std::pair<std::weak_ptr<RenderTexture>, FrameCaptureFn>> TakeTextureReadRequests();

} // namespace engine
