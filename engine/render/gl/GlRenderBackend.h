#pragma once
// OpenGL 3.3 core / GLES 3.0 backend. Needs a current context (see engine/platform/Window).
// GPU objects are made once per mesh, texture, shader and target and reused; per frame it only
// uploads data that changed, into the buffers it already has.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlPassStats.h"

namespace engine {

class Mesh;
class Shader;

class GlRenderBackend : public RenderBackend {
  public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // getProc: SDL_GL_GetProcAddress or equivalent. gles: the context is GLES 3 (shader header).
    bool Initialize(void* (*getProc)(const char*), bool gles);
    bool initialized() const { return initialized_; }
    const std::string& rendererName() const { return rendererName_; }

    // With a size, frames go into an internal target of that size instead of the window.
    // (0, 0) goes back to the window.
    void SetOffscreenSize(int width, int height);
    // The screen of the last frame as RGBA rows, bottom row first.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // The colour of a render texture as last drawn; false when it was never drawn.
    bool ReadTexture(const RenderTexture& texture, std::vector<std::uint8_t>& rgba, int& width, int& height);

    // The world is drawn at this fraction of the screen's resolution (0.25..1) and scaled up before
    // the first camera that only clears depth (the HUD), which stays at full resolution.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }

    // Seconds since start, for shaders that animate (u_Time).
    void SetTime(float seconds) { time_ = seconds; }

    // Compiles and links a shader now (warm-up); false if it does not build.
    bool Prepare(const Shader& shader);

    void BeginFrame(int width, int height) override;
    void BeginCamera(const CameraFrame& frame, const RenderSettings& settings) override;
    void DrawSky(const CameraFrame& frame, const Material& sky, const RenderSettings& settings) override;
    void Draw(const CameraFrame& frame, const DrawItem& item, const RenderSettings& settings) override;
    // One instanced draw for the whole group.
    void DrawInstanced(const CameraFrame& frame, const DrawItem* items, const std::uint32_t* members,
                       std::size_t count, const RenderSettings& settings) override;
    void EndCamera(const CameraFrame& frame) override;
    void EndFrame() override;

    // Counts fragment shader runs by pass and shader from now on (see GlPassStats); null while off.
    void EnablePassStats();
    const GlPassStats* passStats() const { return passStats_.get(); }

    struct Stats {
        int drawCalls = 0;
        int meshUploads = 0;
        int textureUploads = 0;
        int programsBuilt = 0;
    };
    const Stats& frameStats() const { return stats_; }
    const Stats& totalStats() const { return total_; }

    struct Context; // shared with the GPU resources so they can free themselves

  private:
    struct Program;
    Program* ProgramFor(const Shader& shader);
    bool UploadMesh(const Mesh& mesh);
    unsigned TextureFor(const Texture* tex, std::string_view fallback);
    void BindScreen();
    // Scales the world picture up onto the screen once per frame, if it went to the scaled target.
    void ResolveScaled();
    void ClearFor(const Camera& cam);
    void ApplyState(const Shader& shader);
    void SetCommonUniforms(Program& p, const CameraFrame& frame, const RenderSettings& settings);
    void SetMaterialUniforms(Program& p, const Material& m);

    std::shared_ptr<Context> ctx_;
    bool initialized_ = false;
    bool gles_ = false;
    std::string rendererName_;
    int screenW_ = 0, screenH_ = 0;
    int offW_ = 0, offH_ = 0;
    unsigned offFbo_ = 0, offColor_ = 0, offDepth_ = 0;
    float renderScale_ = 1;
    unsigned scaledFbo_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
    int scaledW_ = 0, scaledH_ = 0;
    bool scaledActive_ = false; // this frame's world cameras draw into the scaled target
    unsigned emptyVao_ = 0;
    std::vector<float> instanceScratch_;
    float time_ = 0;
    std::uint64_t cameraStamp_ = 0;
    std::shared_ptr<Texture> white_, black_, gray_, noise_;
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint32_t> indexScratch_;
    Stats stats_, total_;
    std::unique_ptr<GlPassStats> passStats_;
    // Cached state, to skip redundant calls.
    int blend_ = -1, cull_ = -1, zWrite_ = -1, zTest_ = -1;
    unsigned currentProgram_ = 0;
};

} // namespace engine
