#pragma once
// PNG screenshots of rendered frames.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GlRenderBackend;

// rgba: rows bottom-up (as GL reads them); the file is written top-down.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// Reads the backend's last frame and writes it.
bool SaveScreenshot(GlRenderBackend& backend, const std::string& path);

} // namespace engine
