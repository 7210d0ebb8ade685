#pragma once
// A 2D picture in memory (8-bit RGBA or single-channel), with sampling settings. The GPU copy is
// made by the backend on first use and refreshed when the pixels change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/GpuResource.h"

namespace engine {

enum class TextureFormat { RGBA32, R8 };
enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture {
  public:
    Texture() = default;
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Writable pixels; call Apply() afterwards so the GPU copy is refreshed.
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void Apply() { ++version_; }
    // A new size and its pixels at once (an atlas that grows); the GPU copy follows on next use.
    void Replace(int width, int height, std::vector<std::uint8_t> pixels);
    std::uint64_t version() const { return version_; }

    // PNG/JPG/TGA from a resource path ("Menu/BoostIcons/Magnet", extension optional).
    // Nothing when the file is missing or not a picture.
    static std::shared_ptr<Texture> Load(const std::string& resourcePath);
    static std::shared_ptr<Texture> LoadFile(const std::string& filePath);
    // Smooth value noise in the red channel (and the others), used by dissolve fades.
    static std::shared_ptr<Texture> CreateNoise(int size, std::uint32_t seed);
    static std::shared_ptr<Texture> CreateSolid(const Color& c);

    // Backend data; only the backend touches it.
    std::unique_ptr<GpuResource> gpu;

  protected:
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

// A texture a camera renders into. The backend attaches colour and depth storage to it.
class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height) : Texture(width, height, TextureFormat::RGBA32) {
        wrapMode = TextureWrapMode::Clamp;
    }
    std::unique_ptr<GpuResource> gpuTarget;
};

} // namespace engine
