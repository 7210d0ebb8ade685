#pragma once
// The kinds of drawing in a frame, for finding where a frame's time goes: a filter leaves some of
// them out (the window's --render-skip), and the GL backend can count each one's pixels
// (--render-stats). Neither changes what a normal frame draws.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Shader;

enum class RenderPass {
    Opaque,      // a world camera's queues up to GeometryLast
    Sky,         // the sky behind them
    Transparent, // a world camera's queues above GeometryLast
    Overlay,     // everything of a screen camera that draws over the picture (clears depth or nothing)
};
inline constexpr int kRenderPassCount = 4;

const char* RenderPassName(RenderPass pass);
// The pass of an item in `queue` seen by `camera`.
RenderPass PassOf(const Camera& camera, int queue);

struct RenderPassFilter {
    unsigned skippedPasses = 0; // bit (1 << pass)
    std::vector<std::string> skippedShaders;

    // "sky,transparent,Veldaro/ParticleAdd": pass names and shader names, comma-separated.
    static RenderPassFilter Parse(std::string_view list);
    bool empty() const { return skippedPasses == 0 && skippedShaders.empty(); }
    bool Skips(RenderPass pass, const Shader* shader) const;
};

} // namespace engine
