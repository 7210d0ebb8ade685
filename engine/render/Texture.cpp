/*
 * Creates, fills and reads pixel arrays on the CPU: blank, decoded from a picture file or
 * generated. Pixels lie row by row from the bottom, each taking bytesPerPixel() bytes. Load finds
 * a file and hands it to LoadFile, while the Create functions write through SetPixel. Replace
 * raises the version itself; after SetPixel the caller must call Apply() before the GPU copy
 * follows.
 */
#include "engine/render/Texture.h"

#include <cmath>
#include <utility>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

Texture::Texture(int width, int height, TextureFormat format)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), format_(format) {
    // 255 in every channel is opaque white. Sizes below 1 have become 1, so there is at least one
    // pixel.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 255);
}

// Writes outside the picture are dropped, and R8 keeps only red. In an RGBA picture 4 wide, pixel
// (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const Color32 p = Color32::FromColor(c);
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    pixels_[i] = p.r;
    if (format_ == TextureFormat::R8) return;
    pixels_[i + 1] = p.g;
    pixels_[i + 2] = p.b;
    pixels_[i + 3] = p.a;
}

// The format stays as it was, so the bytes must already be laid out in it. A short array is padded
// with zeros and a long one cut, which keeps every index within the new size valid.
void Texture::Replace(int width, int height, std::vector<std::uint8_t> pixels) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixels_ = std::move(pixels);
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color::clear();
    // Coordinates outside clamp to the nearest edge pixel, whatever wrapMode says.
    x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::R8) {
        const float v = pixels_[i] / 255.0f;
        return {v, v, v, 1};
    }
    return Color32(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]).ToColor();
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& filePath) {
    int w = 0, h = 0, n = 0;
    // Rows are stored bottom-up, as texture coordinates (0,0) mean the bottom-left.
    stbi_set_flip_vertically_on_load_thread(1);
    // The 4 asks for RGBA whatever the file holds, to match the default format; n receives the
    // file's own channel count.
    unsigned char* data = stbi_load(filePath.c_str(), &w, &h, &n, 4);
    // Reset before the null check, so a failed load does not leave flipping on for this thread.
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) {
        Log::Warning("Texture could not be read: " + filePath);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h);
    tex->pixels_.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    tex->name = filePath;
    return tex;
}

std::shared_ptr<Texture> Texture::Load(const std::string& resourcePath) {
    // The first name that resolves decides: if that file cannot be decoded the result is null, and
    // later extensions are not tried.
    for (const char* ext : {"", ".png", ".jpg", ".tga"}) {
        auto file = Resources::Resolve(resourcePath + ext);
        if (!file) continue;
        auto tex = LoadFile(file->string());
        if (tex) tex->name = resourcePath;
        return tex;
    }
    return nullptr;
}

std::shared_ptr<Texture> Texture::CreateNoise(int size, std::uint32_t seed) {
    // Value noise over a 8x8 lattice that wraps, so the texture tiles without seams.
    constexpr int kCells = 8;
    // Xorshift maps zero to zero for ever, so seed 0 is swapped for a fixed non-zero one.
    std::uint32_t state = seed ? seed : 0x9e3779b9u;
    float lattice[kCells][kCells];
    for (auto& row : lattice)
        for (float& v : row) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            v = (state & 0xffffff) / float(0xffffff);
        }
    auto tex = std::make_shared<Texture>(size, size);
    tex->name = "Noise";
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            const float fx = float(x) * kCells / tex->width(), fy = float(y) * kCells / tex->height();
            const int x0 = int(fx), y0 = int(fy);
            float tx = fx - x0, ty = fy - y0;
            // Smoothstep flattens the slope at lattice points, which hides the cell edges: 0.25
            // becomes 0.0625 * 2.5 = 0.15625.
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            // At size 64, x = 60 gives fx = 7.5, so it blends column 7 with column (7 + 1) % 8 =
            // 0.
            const float a = lattice[y0 % kCells][x0 % kCells], b = lattice[y0 % kCells][(x0 + 1) % kCells];
            const float c = lattice[(y0 + 1) % kCells][x0 % kCells],
                        d = lattice[(y0 + 1) % kCells][(x0 + 1) % kCells];
            const float v = (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
            tex->SetPixel(x, y, {v, v, v, 1});
        }
    return tex;
}

std::shared_ptr<Texture> Texture::CreateSolid(const Color& c) {
    auto tex = std::make_shared<Texture>(1, 1);
    tex->SetPixel(0, 0, c);
    return tex;
}

} // namespace engine
