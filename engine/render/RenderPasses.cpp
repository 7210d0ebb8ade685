/*
 * Sorts drawing into passes and decides which of it to leave out. Parse turns a comma-separated
 * list into pass bits and shader names, PassOf classifies an item from its camera and queue, and
 * Skips tests that pass and the item's shader against the filter.
 */
#include "engine/render/RenderPasses.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Shader.h"

namespace engine {

const char* RenderPassName(RenderPass pass) {
    switch (pass) {
    case RenderPass::Opaque:
        return "opaque";
    case RenderPass::Sky:
        return "sky";
    case RenderPass::Transparent:
        return "transparent";
    case RenderPass::Overlay:
        return "overlay";
    }
    return "?";
}

RenderPass PassOf(const Camera& camera, int queue) {
    // The camera is judged before the queue, so an overlay camera's opaque and transparent items
    // alike count as overlay. A camera with a target texture is not treated as one, whatever it
    // clears.
    const bool overlay = !camera.targetTexture && (camera.clearFlags == CameraClearFlags::Depth ||
                                                   camera.clearFlags == CameraClearFlags::Nothing);
    if (overlay) return RenderPass::Overlay;
    return RenderQueue::IsTransparent(queue) ? RenderPass::Transparent : RenderPass::Opaque;
}

RenderPassFilter RenderPassFilter::Parse(std::string_view list) {
    RenderPassFilter f;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view word = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        while (!word.empty() && word.front() == ' ')
            word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ')
            word.remove_suffix(1);
        if (word.empty()) continue;
        bool isPass = false;
        // The pass values serve as loop index and bit number, so they must stay 0 to
        // kRenderPassCount - 1. "sky,transparent" sets bits 1 and 2, giving 6.
        for (int p = 0; p < kRenderPassCount; ++p)
            if (word == RenderPassName(static_cast<RenderPass>(p))) {
                f.skippedPasses |= 1u << p;
                isPass = true;
            }
        // A misspelt pass name ends up here as a shader name instead of being reported.
        if (!isPass) f.skippedShaders.emplace_back(word);
    }
    return f;
}

bool RenderPassFilter::Skips(RenderPass pass, const Shader* shader) const {
    if (skippedPasses & (1u << static_cast<int>(pass))) return true;
    if (!shader || skippedShaders.empty()) return false;
    return std::find(skippedShaders.begin(), skippedShaders.end(), shader->name()) != skippedShaders.end();
}

} // namespace engine
