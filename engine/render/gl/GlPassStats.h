#pragma once
// Counts the fragment shader runs of every draw, by pass, shader and material name, through the driver's
// pipeline statistics (desktop GL; a context without them reports nothing). The counts do not depend on how
// busy the machine is, which frame times on a shared software rasteriser do. Reading the results
// waits for each frame to finish, so this is for measuring only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderPasses.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

class Shader;

class GlPassStats {
  public:
    struct Entry {
        RenderPass pass = RenderPass::Opaque;
        std::string shader;
        std::string material;
        std::uint64_t draws = 0;
        std::uint64_t fragments = 0;
    };

    explicit GlPassStats(gl::Api& gl) : gl_(gl) {}
    GlPassStats(const GlPassStats&) = delete;
    GlPassStats& operator=(const GlPassStats&) = delete;

    // Around one draw call.
    void Begin(RenderPass pass, const Shader& shader, const std::string& material);
    void End();
    // Collects the frame's counts.
    void EndFrame();
    // Deletes the query objects (while the context is still current).
    void Free();

    bool supported() const { return supported_; }
    int frames() const { return frames_; }
    // Totals over all frames, largest first.
    std::vector<Entry> Totals() const;

  private:
    gl::Api& gl_;
    bool supported_ = true;
    bool open_ = false;
    int frames_ = 0;
    std::vector<GLuint> pool_;
    struct Pending {
        GLuint query;
        std::size_t entry;
    };
    std::vector<Pending> pending_;
    std::vector<Entry> entries_;
};

} // namespace engine
