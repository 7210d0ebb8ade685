/*
 * Wraps draw calls in fragment shader invocation queries and adds the results up per pass, shader
 * and material. Begin takes the next query from the pool and notes which total it belongs to, End
 * closes it, and EndFrame reads the pending results and empties that list, so the next frame
 * starts again at the front of the pool.
 */
#include "engine/render/gl/GlPassStats.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
// GL 4.6 / ARB_pipeline_statistics_query; not in the GLES headers.
constexpr GLenum kFragmentShaderInvocations = 0x82F4;
} // namespace

void GlPassStats::Free() {
    if (!pool_.empty()) gl_.DeleteQueries(static_cast<GLsizei>(pool_.size()), pool_.data());
    pool_.clear();
    pending_.clear();
}

void GlPassStats::Begin(RenderPass pass, const Shader& shader, const std::string& material) {
    if (!supported_ || open_) return;
    std::size_t entry = 0;
    while (entry < entries_.size() &&
           !(entries_[entry].pass == pass && entries_[entry].shader == shader.name() &&
             entries_[entry].material == material))
        ++entry;
    if (entry == entries_.size()) entries_.push_back({pass, shader.name(), material, 0, 0});
    ++entries_[entry].draws;
    // The first pending_.size() queries of the pool are taken this frame, so a new one is made
    // only when none is left.
    if (pending_.size() == pool_.size()) {
        GLuint q = 0;
        gl_.GenQueries(1, &q);
        pool_.push_back(q);
    }
    const GLuint q = pool_[pending_.size()];
    // Errors left by earlier calls are drained first, or the check below would blame them on the
    // query.
    while (gl_.GetError() != GL_NO_ERROR) {
    }
    gl_.BeginQuery(kFragmentShaderInvocations, q);
    if (gl_.GetError() != GL_NO_ERROR) {
        Log::Warning("Render stats: this GL context counts no fragment shader runs");
        supported_ = false;
        return;
    }
    // The total is kept as an index because entries_ may move in memory as it grows.
    pending_.push_back({q, entry});
    open_ = true;
}

void GlPassStats::End() {
    if (!open_) return;
    gl_.EndQuery(kFragmentShaderInvocations);
    open_ = false;
}

void GlPassStats::EndFrame() {
    End();
    for (const Pending& p : pending_) {
        GLuint n = 0;
        gl_.GetQueryObjectuiv(p.query, GL_QUERY_RESULT, &n);
        entries_[p.entry].fragments += n;
    }
    pending_.clear();
    ++frames_;
}

std::vector<GlPassStats::Entry> GlPassStats::Totals() const {
    std::vector<Entry> out = entries_;
    std::sort(out.begin(), out.end(),
              [](const Entry& a, const Entry& b) { return a.fragments > b.fragments; });
    return out;
}

} // namespace engine
