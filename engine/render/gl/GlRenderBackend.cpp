/*
 * Draws the engine's cameras through OpenGL, desktop or ES. A frame runs BeginFrame, then
 * BeginCamera, draws and EndCamera for each camera, then EndFrame. GL objects for shaders, meshes
 * and textures are made on first use, hung on the engine object they belong to, and refreshed when
 * its version changes. World cameras may draw into a smaller target, which ResolveScaled stretches
 * onto the screen target before the first overlay camera or at the end of the frame. Blend, cull,
 * depth and program state is cached, so code that changes it directly must also update or reset
 * the cached value.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace engine {

// The loaded GL functions and whether they may still be called. The backend and its GPU resources
// share it, so a mesh or texture that outlives the backend can still look at alive in its
// destructor and skip the GL calls.
struct GlRenderBackend::Context {
    gl::Api api;
    bool alive = false;
};

namespace {

// Interleaved vertex: position, normal, colour (bytes), uv.
struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    // Four bytes rather than four floats; the attribute is set up as normalised, so 255 reaches
    // the shader as 1.0.
    std::uint8_t r, g, b, a;
    float u, v;
};
// 12 bytes of position, 12 of normal, 4 of colour and 8 of uv. Padding or a new field would change
// what is uploaded for each vertex, so BindMeshAttributes and UploadMesh must be changed with it.
static_assert(sizeof(Vertex) == 36);
// Attribute locations 4..6 carry the model matrix rows (see the vertex prelude).
constexpr GLuint kModelRowLocation = 4;

// Put in front of each vertex shader. ModelMatrix turns the three row attributes into GLSL's
// column order and adds the fixed last row 0, 0, 0, 1. VertexFog returns how much of the surface
// colour is left: with linear fog from 10 to 50, a depth of 20 gives (50 - 20) / 40 = 0.75.
constexpr const char* kVertexPrelude = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
// The model matrix's top three rows: one value per draw, or per instance when a group of items
// sharing mesh and material is drawn at once.
layout(location = 4) in vec4 a_ModelRow0;
layout(location = 5) in vec4 a_ModelRow1;
layout(location = 6) in vec4 a_ModelRow2;
mat4 ModelMatrix() {
    return mat4(a_ModelRow0.x, a_ModelRow1.x, a_ModelRow2.x, 0.0,
                a_ModelRow0.y, a_ModelRow1.y, a_ModelRow2.y, 0.0,
                a_ModelRow0.z, a_ModelRow1.z, a_ModelRow2.z, 0.0,
                a_ModelRow0.w, a_ModelRow1.w, a_ModelRow2.w, 1.0);
}
#define u_Model ModelMatrix()
uniform mat4 u_View;
uniform mat4 u_ViewProj;
uniform mat4 u_InvViewProj;
uniform highp vec3 u_CameraPos;
uniform highp vec4 u_Time;
uniform highp vec4 u_FogParams;
uniform highp vec3 u_LightDir;
uniform highp vec4 u_LightColor;
uniform highp vec4 u_Ambient;
uniform highp vec4 u_FogColor;
// Fog and sun per vertex: the looks are flat-shaded low-poly, so a face's light is the same at
// every corner, and the software rasteriser pays for every instruction per pixel.
float VertexFog(float depth) {
    if (u_FogParams.w < 0.5) return 1.0;
    if (u_FogParams.w < 1.5) return clamp((u_FogParams.y - depth) / max(u_FogParams.y - u_FogParams.x, 1e-4), 0.0, 1.0);
    float d = u_FogParams.z * depth;
    if (u_FogParams.w < 2.5) return clamp(exp(-d), 0.0, 1.0);
    return clamp(exp(-d * d), 0.0, 1.0);
}
float VertexDiffuse(vec3 worldNormal) { return max(dot(worldNormal, -u_LightDir), 0.0); }
)";

// Put in front of each fragment shader. FogFactor repeats the formula of VertexFog, so a change to
// one belongs in the other too. A uniform declared in both stages must have the same type and
// precision, or the program does not link on GLES.
constexpr const char* kFragmentPrelude = R"(
// Shared with the vertex stage (highp there), so declared highp here too.
uniform highp vec4 u_FogColor;
uniform highp vec4 u_FogParams; // start, end, density, mode (0 off, 1 linear, 2 exp, 3 exp2)
uniform highp vec3 u_LightDir;  // direction the light travels
uniform highp vec4 u_LightColor;
uniform highp vec4 u_Ambient;
// Shared with the vertex stage, so the precision must match there (GLSL ES).
uniform highp vec4 u_Time;
uniform highp vec3 u_CameraPos;
out vec4 o_Color;
float FogFactor(float depth) {
    if (u_FogParams.w < 0.5) return 1.0;
    if (u_FogParams.w < 1.5) return clamp((u_FogParams.y - depth) / max(u_FogParams.y - u_FogParams.x, 1e-4), 0.0, 1.0);
    float d = u_FogParams.z * depth;
    if (u_FogParams.w < 2.5) return clamp(exp(-d), 0.0, 1.0);
    return clamp(exp(-d * d), 0.0, 1.0);
}
vec3 ApplyFog(vec3 color, float depth) { return mix(u_FogColor.rgb, color, FogFactor(depth)); }
)";

// The sky is a grid over the screen at the far plane rather than one triangle, so a sky shader can
// work its colour out per grid corner and leave each pixel only the interpolated colour: the
// software rasteriser pays for every fragment instruction, and the sky fills what the track leaves.
constexpr int kSkyColumns = 12, kSkyRows = 64;
// Two triangles of three corners for each cell: 12 * 64 * 6 = 4608 vertices.
constexpr GLsizei kSkyVertexCount = kSkyColumns * kSkyRows * 6;
// Bit 0 of the corner number steps one column right and bit 1 one row up. Vertex 83 is corner 3 of
// cell 13, which lies in column 1, row 1, so it lands at 2/12 and 2/64 of the screen, or (-0.667,
// -0.9375) in clip space.
constexpr const char* kSkyPrelude = R"(
const int SKY_COLUMNS = 12;
const int SKY_ROWS = 64;
// Places this grid corner (from gl_VertexID) on the far plane and returns the world direction the
// camera sees it in.
vec3 SkyDirection() {
    const int corner[6] = int[6](0, 1, 2, 2, 1, 3);
    int cell = gl_VertexID / 6;
    int c = corner[gl_VertexID - cell * 6];
    vec2 p = vec2(float(cell % SKY_COLUMNS + (c & 1)) / float(SKY_COLUMNS),
                  float(cell / SKY_COLUMNS + (c >> 1)) / float(SKY_ROWS)) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: drawn only where nothing opaque is
    vec4 w = u_InvViewProj * vec4(p, 1.0, 1.0);
    return w.xyz / w.w - u_CameraPos;
}
)";
// The GLSL text can't read the C++ constants, so a change to one of them has to be made in both
// places.
static_assert(kSkyColumns == 12 && kSkyRows == 64, "kSkyPrelude repeats the grid size");

// The mesh's vertex layout in the bound vertex array.
void BindMeshAttributes(gl::Api& gl, GLuint vbo, GLuint ibo) {
    // The attribute pointers below take the buffer that is bound here at the time of each call.
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is stored in the vertex array itself, so a draw needs to bind
    // nothing but the array.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, px)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(Vertex, r)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
}

// The GL side of a Mesh: one vertex and one index buffer, which both vertex arrays read.
// UploadMesh makes and fills them, and DrawInstanced adds the instance pair when the mesh is first
// drawn that way.
class GlMesh : public GpuResource {
  public:
    explicit GlMesh(std::shared_ptr<GlRenderBackend::Context> c) : ctx(std::move(c)) {}
    ~GlMesh() override {
        // Once the backend is gone its GL functions may no longer be called, so the names are
        // simply dropped.
        if (!ctx->alive) return;
        ctx->api.DeleteBuffers(1, &vbo);
        ctx->api.DeleteBuffers(1, &ibo);
        ctx->api.DeleteVertexArrays(1, &vao);
        if (instanceVao) ctx->api.DeleteVertexArrays(1, &instanceVao);
        if (instanceVbo) ctx->api.DeleteBuffers(1, &instanceVbo);
    }
    std::shared_ptr<GlRenderBackend::Context> ctx;
    GLuint vao = 0, vbo = 0, ibo = 0;
    // For instanced draws: a second vertex array whose model rows come from the instance buffer,
    // so neither array ever switches its attributes (the driver would rebuild its vertex state).
    GLuint instanceVao = 0, instanceVbo = 0;
    // Size of the instance buffer's storage in bytes, which may be more than the last draw filled.
    GLsizeiptr instanceCapacity = 0;
    GLsizei indexCount = 0;
    // False when the uploaded version of the mesh has nothing to draw; UploadMesh then turns it
    // away without looking at its data again.
    bool valid = false;
};

// The GL side of a Texture. For a RenderTexture it is also the colour attachment of the matching
// GlTarget.
class GlTexture : public GpuResource {
  public:
    explicit GlTexture(std::shared_ptr<GlRenderBackend::Context> c) : ctx(std::move(c)) {}
    ~GlTexture() override {
        if (ctx->alive) ctx->api.DeleteTextures(1, &tex);
    }
    std::shared_ptr<GlRenderBackend::Context> ctx;
    GLuint tex = 0;
};

// The framebuffer and depth buffer a camera needs to draw into a RenderTexture. The colour texture
// is not owned here but by the texture's own GlTexture.
class GlTarget : public GpuResource {
  public:
    explicit GlTarget(std::shared_ptr<GlRenderBackend::Context> c) : ctx(std::move(c)) {}
    ~GlTarget() override {
        if (!ctx->alive) return;
        ctx->api.DeleteFramebuffers(1, &fbo);
        ctx->api.DeleteRenderbuffers(1, &depth);
    }
    std::shared_ptr<GlRenderBackend::Context> ctx;
    GLuint fbo = 0, depth = 0;
    // The size the storage was last made for; BeginCamera compares it with the texture's size to
    // see whether it must be made again.
    int width = 0, height = 0;
};

// Fetches the driver's message for a shader, or for a program when program is true; GL has
// separate calls for the two.
std::string CompileLog(gl::Api& gl, GLuint obj, bool program) {
    GLint len = 0;
    if (program)
        gl.GetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
    else
        gl.GetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    // At least one character, so that there is a buffer to point at even when the driver has no
    // message.
    std::string log(len > 0 ? len : 1, '\0');
    if (program)
        gl.GetProgramInfoLog(obj, len, nullptr, log.data());
    else
        gl.GetShaderInfoLog(obj, len, nullptr, log.data());
    return log;
}

} // namespace

// The GL side of a Shader: the linked program, where its uniforms are, and the camera whose values
// it last received. A shader that failed to build keeps its Program too, as a mark not to try
// again.
struct GlRenderBackend::Program : public GpuResource {
    explicit Program(std::shared_ptr<Context> c) : ctx(std::move(c)) {}
    ~Program() override {
        if (ctx->alive && program) ctx->api.DeleteProgram(program);
    }
    // One active uniform that is filled from the material on each draw.
    struct Binding {
        int id;
        GLint location;
        GLenum type;
        // The texture unit of a sampler, fixed when the program is built; -1 for other types.
        int unit;
        // What the shader declares for this property, or null if it declares nothing. Not owned.
        const ShaderProperty* declared;
    };
    std::shared_ptr<Context> ctx;
    GLuint program = 0;
    bool failed = false;
    // Value of the backend's cameraStamp_ when the common uniforms were last sent.
    std::uint64_t cameraStamp = 0;
    // A location stays -1 when the linked program does not use that uniform, and SetCommonUniforms
    // then skips it.
    GLint uView = -1, uViewProj = -1, uInvViewProj = -1, uCameraPos = -1, uTime = -1;
    GLint uFogColor = -1, uFogParams = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1;
    std::vector<Binding> bindings;
};

GlRenderBackend::GlRenderBackend() : ctx_(std::make_shared<Context>()) {}

// The GL context must still be current here. What the backend owns goes first, then the built-in
// textures, and alive is cleared last because their destructors test it.
GlRenderBackend::~GlRenderBackend() {
    if (ctx_->alive) {
        gl::Api& gl = ctx_->api;
        if (offFbo_) gl.DeleteFramebuffers(1, &offFbo_);
        if (offColor_) gl.DeleteTextures(1, &offColor_);
        if (offDepth_) gl.DeleteRenderbuffers(1, &offDepth_);
        if (emptyVao_) gl.DeleteVertexArrays(1, &emptyVao_);
        if (scaledFbo_) gl.DeleteFramebuffers(1, &scaledFbo_);
        if (scaledColor_) gl.DeleteTextures(1, &scaledColor_);
        if (scaledDepth_) gl.DeleteRenderbuffers(1, &scaledDepth_);
        if (passStats_) passStats_->Free();
    }
    // Built-in textures free themselves now; resources still alive later skip the GL calls.
    white_.reset();
    black_.reset();
    gray_.reset();
    noise_.reset();
    ctx_->alive = false;
}

// Must succeed before anything can be drawn; until then the drawing calls return without touching
// GL. getProc looks up GL functions by name, and gles picks the GLSL version that ProgramFor
// writes.
bool GlRenderBackend::Initialize(void* (*getProc)(const char*), bool gles) {
    gles_ = gles;
    if (!ctx_->api.Load(getProc)) return false;
    // Set only once the functions are loaded, since from here on destructors will call them.
    ctx_->alive = true;
    gl::Api& gl = ctx_->api;
    const char* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    // GetString may return null, which must not reach std::string.
    rendererName_ = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
    gl.GenVertexArrays(1, &emptyVao_);
    // Rows of pixels are packed without gaps. With GL's default of 4, an R8 texture 5 pixels wide
    // would be read as 8 bytes a row and come out sheared.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Triangles wound clockwise on screen count as front faces, the opposite of GL's default; the
    // culling in ApplyState relies on it.
    gl.FrontFace(GL_CW);
    white_ = Texture::CreateSolid(Color::white());
    black_ = Texture::CreateSolid(Color::black());
    gray_ = Texture::CreateSolid(Color::gray());
    noise_ = Texture::CreateNoise(128, 12345);
    initialized_ = true;
    return true;
}

// Makes frames go to a texture of a fixed size instead of the window. A width or height of zero or
// less switches back to the window.
void GlRenderBackend::SetOffscreenSize(int width, int height) {
    if (!initialized_) return;
    gl::Api& gl = ctx_->api;
    if (width <= 0 || height <= 0) {
        // The GL objects are kept for later use; offW_ at 0 is what tells the other methods to
        // draw to the window.
        offW_ = offH_ = 0;
        return;
    }
    // Same size as now, so the storage can stay.
    if (width == offW_ && height == offH_ && offFbo_) return;
    if (!offFbo_) {
        gl.GenFramebuffers(1, &offFbo_);
        gl.GenTextures(1, &offColor_);
        gl.GenRenderbuffers(1, &offDepth_);
    }
    offW_ = width;
    offH_ = height;
    gl.BindTexture(GL_TEXTURE_2D, offColor_);
    // Null data only reserves the storage. As the names stay the same, a resize replaces the old
    // storage and needs no new objects.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mip levels, which this texture does not have.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.BindRenderbuffer(GL_RENDERBUFFER, offDepth_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, offFbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offColor_, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, offDepth_);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Offscreen render target is incomplete");
    // Leaves the window bound; BeginFrame binds the right target again through BindScreen.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Takes effect at the next BeginFrame. A scale of 0.1 becomes 0.25, and 1 or more means full size
// with no extra target.
void GlRenderBackend::SetRenderScale(float scale) {
    renderScale_ = std::clamp(scale, 0.25f, 1.0f);
}

// Copies the reduced world picture up to the screen target, at most once a frame: the first
// overlay camera or EndFrame gets here first, and later calls find scaledActive_ false.
void GlRenderBackend::ResolveScaled() {
    if (!scaledActive_) return;
    scaledActive_ = false;
    gl::Api& gl = ctx_->api;
    // A blit obeys the scissor box, so one left over from a camera would cut the picture off.
    gl.Disable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, offW_ > 0 ? offFbo_ : 0);
    // The linear filter smooths the enlargement. GL allows it for colour only, so depth is not
    // copied and overlay cameras don't see the world's depth.
    gl.BlitFramebuffer(0, 0, scaledW_, scaledH_, 0, 0, screenW_, screenH_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Reading and drawing were bound to different framebuffers; this joins them again.
    BindScreen();
}

// The screen is the offscreen target when one is set, otherwise framebuffer 0, the window.
void GlRenderBackend::BindScreen() {
    ctx_->api.BindFramebuffer(GL_FRAMEBUFFER, offW_ > 0 ? offFbo_ : 0);
}

// Copies the screen target into rgba, four bytes a pixel, bottom row first as GL delivers it. With
// a reduced render scale, call it after EndFrame, because until ResolveScaled has run the world
// picture is still in the other target.
bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!initialized_) return false;
    gl::Api& gl = ctx_->api;
    BindScreen();
    // Without an offscreen target the size is the one given to the last BeginFrame.
    width = offW_ > 0 ? offW_ : screenW_;
    height = offW_ > 0 ? offH_ : screenH_;
    if (width <= 0 || height <= 0) return false;
    // Widening before the multiplication keeps large sizes from overflowing int.
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return gl.GetError() == GL_NO_ERROR;
}

// Like ReadPixels, but for a render texture. It returns false for one no camera has drawn into
// yet, since BeginCamera is what makes the target.
bool GlRenderBackend::ReadTexture(const RenderTexture& texture, std::vector<std::uint8_t>& rgba, int& width,
                                  int& height) {
    const auto* target = static_cast<const GlTarget*>(texture.gpuTarget.get());
    if (!initialized_ || !target || target->width <= 0 || target->height <= 0) return false;
    gl::Api& gl = ctx_->api;
    gl.BindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    width = target->width;
    height = target->height;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The screen goes back in place so that later calls don't draw into the texture by mistake.
    BindScreen();
    return gl.GetError() == GL_NO_ERROR;
}

// Fixes the frame's screen size, forgets cached state, clears the screen target and readies the
// reduced target if the render scale asks for one.
void GlRenderBackend::BeginFrame(int width, int height) {
    stats_ = {};
    // An offscreen target sets the size, whatever the caller passes.
    if (offW_ > 0) {
        width = offW_;
        height = offH_;
    }
    screenW_ = width;
    screenH_ = height;
    // Cached state may be stale after other code touched the context.
    blend_ = cull_ = zWrite_ = zTest_ = -1;
    // No program has the name 0, so the first draw calls UseProgram again.
    currentProgram_ = 0;
    if (!initialized_) return;
    // Black where no camera draws (and no garbage from the last frame).
    gl::Api& gl = ctx_->api;
    BindScreen();
    // Clear obeys the scissor box and the colour and depth masks, so all of them are opened first;
    // otherwise parts of the last frame would stay.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, screenW_, screenH_);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.ClearDepthf(1.0f);
    gl.ClearStencil(0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Raised again below only if this frame uses the reduced target.
    scaledActive_ = false;
    if (renderScale_ < 1) {
        // A 1280 x 720 screen at 0.5 gives 640 x 360. The lower bound of 1 keeps the storage from
        // having no pixels when the window has no size.
        const int w = std::max(1, static_cast<int>(std::lround(screenW_ * renderScale_)));
        const int h = std::max(1, static_cast<int>(std::lround(screenH_ * renderScale_)));
        // The storage is made anew only when its size changes, not on each frame.
        if (w != scaledW_ || h != scaledH_ || !scaledFbo_) {
            if (!scaledFbo_) {
                gl.GenFramebuffers(1, &scaledFbo_);
                gl.GenTextures(1, &scaledColor_);
                gl.GenRenderbuffers(1, &scaledDepth_);
            }
            scaledW_ = w;
            scaledH_ = h;
            gl.BindTexture(GL_TEXTURE_2D, scaledColor_);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.BindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
            gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            gl.BindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColor_, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                       scaledDepth_);
            if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Log::Error("Scaled render target is incomplete");
            // Setting up the reduced target left it bound.
            BindScreen();
        }
        scaledActive_ = true;
    }
}

// Binds where the camera draws, sets viewport and scissor, and clears. There are three cases: a
// render texture at its own size, a world camera in the reduced target, and all others on the
// screen at full size.
void GlRenderBackend::BeginCamera(const CameraFrame& frame, const RenderSettings&) {
    if (!initialized_) return;
    gl::Api& gl = ctx_->api;
    // A new stamp makes each program send its camera, fog and light uniforms again on its next
    // draw.
    ++cameraStamp_;
    const Camera& cam = *frame.camera;
    if (RenderTexture* rt = cam.targetTexture) {
        auto* target = static_cast<GlTarget*>(rt->gpuTarget.get());
        // Made on first use and again when the texture's size has changed.
        if (!target || target->width != rt->width() || target->height != rt->height()) {
            if (!target) {
                rt->gpuTarget = std::make_unique<GlTarget>(ctx_);
                target = static_cast<GlTarget*>(rt->gpuTarget.get());
                gl.GenFramebuffers(1, &target->fbo);
                gl.GenRenderbuffers(1, &target->depth);
            }
            // Called for its side effect: it makes sure that the GL texture exists. The fallback
            // name plays no part, as rt is not null.
            TextureFor(rt, "white");
            auto* colour = static_cast<GlTexture*>(rt->gpu.get());
            gl.BindTexture(GL_TEXTURE_2D, colour->tex);
            // TextureFor uploads no pixels for a render texture, so its storage is reserved here.
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt->width(), rt->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          nullptr);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.BindRenderbuffer(GL_RENDERBUFFER, target->depth);
            gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, rt->width(), rt->height());
            gl.BindFramebuffer(GL_FRAMEBUFFER, target->fbo);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour->tex, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                       target->depth);
            target->width = rt->width();
            target->height = rt->height();
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    } else if (scaledActive_ && cam.clearFlags != CameraClearFlags::Depth &&
               cam.clearFlags != CameraClearFlags::Nothing) {
        // A world camera at the reduced resolution.
        gl.BindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
        // Viewports are given in screen pixels and must shrink with the target. On a 1280 wide
        // screen with a 640 wide target sx is 0.5, so a right half at x 640, width 640 becomes x
        // 320, width 320.
        const float sx = static_cast<float>(scaledW_) / static_cast<float>(std::max(1, screenW_));
        const float sy = static_cast<float>(scaledH_) / static_cast<float>(std::max(1, screenH_));
        const auto x = static_cast<GLint>(std::lround(frame.viewportX * sx));
        const auto y = static_cast<GLint>(std::lround(frame.viewportY * sy));
        const auto w = static_cast<GLsizei>(std::lround(frame.viewportWidth * sx));
        const auto h = static_cast<GLsizei>(std::lround(frame.viewportHeight * sy));
        gl.Viewport(x, y, w, h);
        // The viewport alone does not limit a clear; the scissor box keeps it inside this camera's
        // part of the target.
        gl.Scissor(x, y, w, h);
        gl.Enable(GL_SCISSOR_TEST);
        ClearFor(cam);
        return;
    } else {
        // The first overlay camera gets the world picture, scaled up, beneath it.
        ResolveScaled();
        // Needed even when nothing was resolved, because a camera before this one may have bound a
        // render texture. Once resolved, later world cameras in the same frame also come here and
        // draw at full size.
        BindScreen();
    }
    gl.Viewport(frame.viewportX, frame.viewportY, frame.viewportWidth, frame.viewportHeight);
    gl.Scissor(frame.viewportX, frame.viewportY, frame.viewportWidth, frame.viewportHeight);
    gl.Enable(GL_SCISSOR_TEST);
    ClearFor(cam);
}

// Clears what the camera's flags ask for. The scissor box must already be set, as it limits the
// clear to the camera's viewport.
void GlRenderBackend::ClearFor(const Camera& cam) {
    gl::Api& gl = ctx_->api;
    // Stencil is cleared with depth although nothing uses it: the two share one 32-bit word per
    // pixel, and clearing depth alone makes the software rasteriser keep the stencil bits pixel by
    // pixel, which cost more than all the opaque geometry.
    GLbitfield mask = 0;
    switch (cam.clearFlags) {
    // The sky is drawn after the opaque surfaces, so the background colour shows until then, and
    // stays if no sky is drawn.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        break;
    // Keeps the picture of the cameras before, but lets this one draw over it whatever its depth.
    case CameraClearFlags::Depth:
        mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    if (mask) {
        const Color& c = cam.backgroundColor;
        gl.ClearColor(c.r, c.g, c.b, c.a);
        gl.ClearDepthf(1.0f);
        gl.ClearStencil(0);
        // With depth writes off, the clear would leave the depth buffer as it was. The cached
        // value is set along with it so that ApplyState knows.
        gl.DepthMask(GL_TRUE);
        zWrite_ = 1;
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.Clear(mask);
    }
}

// Without this, the next clear or blit would still be cut to this camera's viewport.
void GlRenderBackend::EndCamera(const CameraFrame&) {
    if (initialized_) ctx_->api.Disable(GL_SCISSOR_TEST);
}

// Does nothing before Initialize, since the counters need the loaded functions. A second call
// keeps the counts gathered so far.
void GlRenderBackend::EnablePassStats() {
    if (initialized_ && !passStats_) passStats_ = std::make_unique<GlPassStats>(ctx_->api);
}

// Finishes the world picture if no overlay camera has, collects the pass counts and adds the
// frame's numbers to the totals. stats_ keeps its values until the next BeginFrame.
void GlRenderBackend::EndFrame() {
    if (initialized_) ResolveScaled();
    if (passStats_) passStats_->EndFrame();
    total_.drawCalls += stats_.drawCalls;
    total_.meshUploads += stats_.meshUploads;
    total_.textureUploads += stats_.textureUploads;
    total_.programsBuilt += stats_.programsBuilt;
}

// Returns the shader's program, building it on the first call, or null if it can't be built.
// Building makes the new program current.
GlRenderBackend::Program* GlRenderBackend::ProgramFor(const Shader& shader) {
    auto* existing = static_cast<Program*>(shader.gpu.get());
    // A failure is remembered as well, so a broken shader is logged once and not compiled again
    // for each draw.
    if (existing) return existing->failed ? nullptr : existing;
    auto owned = std::make_unique<Program>(ctx_);
    Program* p = owned.get();
    // The shader owns the result from the start, so the early returns below leave the failed mark
    // behind. The engine object is const to the renderer, but its GPU slot is only a cache.
    const_cast<Shader&>(shader).gpu = std::move(owned);
    gl::Api& gl = ctx_->api;
    // The version line has to come first in the source, so the header goes before the prelude. On
    // GLES the fragment stage defaults to mediump, which is why its prelude marks the shared
    // uniforms highp.
    const std::string header = gles_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const std::string fragHeader =
        gles_ ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    // A marker anywhere in the vertex source asks for SkyDirection and its grid.
    const bool sky = shader.vertexSource().find("@sky") != std::string::npos;
    const std::string vs = header + kVertexPrelude + (sky ? kSkyPrelude : "") + shader.vertexSource();
    const std::string fs = fragHeader + kFragmentPrelude + shader.fragmentSource();
    auto compile = [&](GLenum kind, const std::string& src) -> GLuint {
        GLuint s = gl.CreateShader(kind);
        const char* text = src.c_str();
        gl.ShaderSource(s, 1, &text, nullptr);
        gl.CompileShader(s);
        GLint ok = 0;
        gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            Log::Error("Shader " + shader.name() + " does not compile: " + CompileLog(gl, s, false));
            gl.DeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = compile(GL_VERTEX_SHADER, vs);
    // No point in compiling the second stage when the first has failed.
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs) : 0;
    if (!v || !f) {
        if (v) gl.DeleteShader(v);
        p->failed = true;
        return nullptr;
    }
    p->program = gl.CreateProgram();
    gl.AttachShader(p->program, v);
    gl.AttachShader(p->program, f);
    gl.LinkProgram(p->program);
    // An attached shader is only marked by this and goes when the program does.
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint linked = 0;
    gl.GetProgramiv(p->program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("Shader " + shader.name() + " does not link: " + CompileLog(gl, p->program, true));
        // The program name stays in p, whose destructor deletes it.
        p->failed = true;
        return nullptr;
    }
    ++stats_.programsBuilt;
    const GLuint prog = p->program;
    p->uView = gl.GetUniformLocation(prog, "u_View");
    p->uViewProj = gl.GetUniformLocation(prog, "u_ViewProj");
    p->uInvViewProj = gl.GetUniformLocation(prog, "u_InvViewProj");
    p->uCameraPos = gl.GetUniformLocation(prog, "u_CameraPos");
    p->uTime = gl.GetUniformLocation(prog, "u_Time");
    p->uFogColor = gl.GetUniformLocation(prog, "u_FogColor");
    p->uFogParams = gl.GetUniformLocation(prog, "u_FogParams");
    p->uLightDir = gl.GetUniformLocation(prog, "u_LightDir");
    p->uLightColor = gl.GetUniformLocation(prog, "u_LightColor");
    p->uAmbient = gl.GetUniformLocation(prog, "u_Ambient");
    // Uniforms named "_Something" are material properties.
    GLint count = 0;
    gl.GetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
    // Uniform1i below writes to the current program, so this one must be current, and the cached
    // name has to follow.
    gl.UseProgram(prog);
    currentProgram_ = prog;
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(prog, static_cast<GLuint>(i), sizeof(name), &len, &size, &type, name);
        // Leaves out the engine's own uniforms, which begin with u_ and are set by
        // SetCommonUniforms.
        if (len <= 0 || name[0] != '_') continue;
        const int id = Shader::PropertyToID(std::string_view(name, static_cast<std::size_t>(len)));
        Program::Binding b{id, gl.GetUniformLocation(prog, name), type, -1, shader.FindProperty(id)};
        if (type == GL_SAMPLER_2D) {
            // Samplers get units 0, 1, 2 and so on in the order GL lists them. The unit is stored
            // in the program, so it is set just this once, and draws only bind textures to it.
            b.unit = unit++;
            gl.Uniform1i(b.location, b.unit);
        }
        p->bindings.push_back(b);
    }
    return p;
}

// Builds the program ahead of its first draw, so the compile does not hold up a frame. False also
// means that the shader failed earlier.
bool GlRenderBackend::Prepare(const Shader& shader) {
    return initialized_ && ProgramFor(shader) != nullptr;
}

// Returns the GL name of tex, uploading it if its version has changed. With no texture, fallback
// names a built-in one, and a name not listed gives white.
unsigned GlRenderBackend::TextureFor(const Texture* tex, std::string_view fallback) {
    if (!tex) {
        if (fallback == "black")
            tex = black_.get();
        else if (fallback == "gray" || fallback == "grey")
            tex = gray_.get();
        else if (fallback == "noise")
            tex = noise_.get();
        else
            tex = white_.get();
    }
    gl::Api& gl = ctx_->api;
    auto* g = static_cast<GlTexture*>(tex->gpu.get());
    if (!g) {
        auto owned = std::make_unique<GlTexture>(ctx_);
        g = owned.get();
        gl.GenTextures(1, &g->tex);
        // The texture owns its GL object from here on; g stays usable because only the ownership
        // moves.
        const_cast<Texture*>(tex)->gpu = std::move(owned);
    }
    // Filter and wrap mode are sent here too, so a change to them reaches GL together with a new
    // version.
    if (g->uploadedVersion != tex->version()) {
        g->uploadedVersion = tex->version();
        gl.BindTexture(GL_TEXTURE_2D, g->tex);
        const bool isTarget = dynamic_cast<const RenderTexture*>(tex) != nullptr;
        // A render texture gets its storage and contents from BeginCamera and the camera's draws;
        // uploading here would overwrite the picture.
        if (!isTarget && !tex->pixels().empty()) {
            const bool r8 = tex->format() == TextureFormat::R8;
            gl.TexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, tex->width(), tex->height(), 0,
                          r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, tex->pixels().data());
            // The minifying filters below read mip levels; without them the texture would be
            // incomplete.
            gl.GenerateMipmap(GL_TEXTURE_2D);
            ++stats_.textureUploads;
        }
        // Bilinear within the nearest mip level: blending two levels doubles the software
        // rasteriser's sampling cost, for a difference only seen on surfaces at a slant. Glyph
        // coverage (R8) keeps both levels, or thin strokes of small text drop out.
        const bool point = tex->filterMode == FilterMode::Point;
        const GLint mipped =
            tex->format() == TextureFormat::R8 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        // A render texture has only its base level, so it must use a filter that reads no others.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                         isTarget ? GL_LINEAR : (point ? GL_NEAREST_MIPMAP_NEAREST : mipped));
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = tex->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return g->tex;
}

// Brings the mesh's buffers up to date and leaves its vertex array bound. False means there is
// nothing to draw, and the array may then not be bound.
bool GlRenderBackend::UploadMesh(const Mesh& mesh) {
    gl::Api& gl = ctx_->api;
    auto* g = static_cast<GlMesh*>(mesh.gpu.get());
    if (!g) {
        auto owned = std::make_unique<GlMesh>(ctx_);
        g = owned.get();
        gl.GenVertexArrays(1, &g->vao);
        gl.GenBuffers(1, &g->vbo);
        gl.GenBuffers(1, &g->ibo);
        gl.BindVertexArray(g->vao);
        // Recorded in the vertex array once. Later uploads refill the same buffers, so the layout
        // never has to be set again.
        BindMeshAttributes(gl, g->vbo, g->ibo);
        const_cast<Mesh&>(mesh).gpu = std::move(owned);
    }
    if (g->uploadedVersion != mesh.version()) {
        // Noted before the validity check, so an invalid mesh is checked once per version and then
        // turned away by the last test below.
        g->uploadedVersion = mesh.version();
        g->valid = mesh.IsValid() && !mesh.triangles().empty();
        g->indexCount = 0;
        if (!g->valid) return false;
        const auto& pos = mesh.vertices();
        const auto& nrm = mesh.normals();
        const auto& col = mesh.colors();
        const auto& uv = mesh.uv();
        // The scratch buffer is kept between uploads to save allocations.
        scratch_.resize(pos.size() * sizeof(Vertex));
        auto* out = reinterpret_cast<Vertex*>(scratch_.data());
        for (std::size_t i = 0; i < pos.size(); ++i) {
            Vertex& v = out[i];
            v.px = pos[i].x;
            v.py = pos[i].y;
            v.pz = pos[i].z;
            // Lists shorter than the positions are filled up: normals point up, colours are white
            // and uvs are 0. With 4 positions and 2 colours, vertices 2 and 3 are white.
            const Vector3 n = i < nrm.size() ? nrm[i] : Vector3{0, 1, 0};
            v.nx = n.x;
            v.ny = n.y;
            v.nz = n.z;
            const Color32 c = i < col.size() ? Color32::FromColor(col[i]) : Color32(255, 255, 255, 255);
            v.r = c.r;
            v.g = c.g;
            v.b = c.b;
            v.a = c.a;
            v.u = i < uv.size() ? uv[i].x : 0;
            v.v = i < uv.size() ? uv[i].y : 0;
        }
        // Copied to 4-byte indices, the size that the upload below and the draw calls count on.
        indexScratch_.assign(mesh.triangles().begin(), mesh.triangles().end());
        // Must come before the index upload, which goes to the index buffer of whichever vertex
        // array is bound.
        gl.BindVertexArray(g->vao);
        // Unlike the index buffer, this binding does not come with the vertex array.
        gl.BindBuffer(GL_ARRAY_BUFFER, g->vbo);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(),
                      GL_DYNAMIC_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * 4),
                      indexScratch_.data(), GL_DYNAMIC_DRAW);
        g->indexCount = static_cast<GLsizei>(indexScratch_.size());
        ++stats_.meshUploads;
    }
    if (!g->valid) return false;
    gl.BindVertexArray(g->vao);
    return true;
}

// Sets blending, culling and depth as the shader asks, calling GL only where the cached value
// differs. The caches hold -1 after BeginFrame, which matches no setting and so forces the first
// call.
void GlRenderBackend::ApplyState(const Shader& shader) {
    gl::Api& gl = ctx_->api;
    const int blend = static_cast<int>(shader.blend);
    if (blend != blend_) {
        blend_ = blend;
        switch (shader.blend) {
        case BlendMode::Opaque:
            gl.Disable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            gl.Enable(GL_BLEND);
            // Alpha is blended with a factor of one rather than its own value, so a half-clear
            // surface over an opaque pixel leaves 0.5 + 1 * 0.5 = 1 and not 0.75.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            gl.Enable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha as it was.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            gl.Enable(GL_BLEND);
            // The colour already contains its alpha, so it is not multiplied by it again.
            gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        }
    }
    const int cull = static_cast<int>(shader.cull);
    if (cull != cull_) {
        cull_ = cull;
        if (shader.cull == CullMode::Off)
            gl.Disable(GL_CULL_FACE);
        else {
            gl.Enable(GL_CULL_FACE);
            // The enum names the side that is dropped; which side is the front was set by
            // FrontFace in Initialize.
            gl.CullFace(shader.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (int z = shader.zWrite ? 1 : 0; z != zWrite_) {
        zWrite_ = z;
        gl.DepthMask(z ? GL_TRUE : GL_FALSE);
    }
    if (int z = shader.zTest ? 1 : 0; z != zTest_) {
        zTest_ = z;
        if (z) {
            gl.Enable(GL_DEPTH_TEST);
            // Equal depth passes too, so a surface drawn a second time at the same place is not
            // rejected.
            gl.DepthFunc(GL_LEQUAL);
        } else {
            // GL also writes no depth while the test is off, whatever zWrite says.
            gl.Disable(GL_DEPTH_TEST);
        }
    }
}

// Makes the program current and sends it the view, time, fog and light values, once per camera.
void GlRenderBackend::SetCommonUniforms(Program& p, const CameraFrame& frame,
                                        const RenderSettings& settings) {
    // Comes before the early return, because SetMaterialUniforms writes to the current program and
    // relies on this.
    if (currentProgram_ != p.program) {
        ctx_->api.UseProgram(p.program);
        currentProgram_ = p.program;
    }
    // Uniform values stay in the program, so the second draw of the same camera has nothing to
    // send. A change to frame or settings between two draws of one camera is therefore not picked
    // up.
    if (p.cameraStamp == cameraStamp_) return;
    p.cameraStamp = cameraStamp_;
    gl::Api& gl = ctx_->api;
    // The engine's matrices are stored row by row; GL_TRUE has GL transpose them.
    if (p.uView >= 0) gl.UniformMatrix4fv(p.uView, 1, GL_TRUE, &frame.view.m[0][0]);
    if (p.uViewProj >= 0) gl.UniformMatrix4fv(p.uViewProj, 1, GL_TRUE, &frame.viewProjection.m[0][0]);
    // The inverse is worked out only for programs that use it, such as those with the sky prelude.
    if (p.uInvViewProj >= 0) {
        const Matrix4x4 inv = frame.viewProjection.inverse();
        gl.UniformMatrix4fv(p.uInvViewProj, 1, GL_TRUE, &inv.m[0][0]);
    }
    if (p.uCameraPos >= 0) {
        const Vector3 c = frame.camera->position();
        const float v[3] = {c.x, c.y, c.z};
        gl.Uniform3fv(p.uCameraPos, 1, v);
    }
    if (p.uTime >= 0) {
        // The time at four speeds: at 40 seconds the shader gets 2, 40, 80 and 120.
        const float t[4] = {time_ / 20, time_, time_ * 2, time_ * 3};
        gl.Uniform4fv(p.uTime, 1, t);
    }
    if (p.uFogColor >= 0) {
        const Color& c = settings.fogColor;
        const float v[4] = {c.r, c.g, c.b, c.a};
        gl.Uniform4fv(p.uFogColor, 1, v);
    }
    if (p.uFogParams >= 0) {
        // Fog that is switched off is sent as mode 0, for which the shader functions return 1, the
        // plain surface colour.
        const float v[4] = {settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity,
                            settings.fog ? static_cast<float>(settings.fogMode) : 0.0f};
        gl.Uniform4fv(p.uFogParams, 1, v);
    }
    if (p.uLightDir >= 0) {
        // The shaders use a plain dot product for the diffuse light, which needs a direction of
        // length 1.
        const Vector3 d = settings.sunDirection.normalized();
        const float v[3] = {d.x, d.y, d.z};
        gl.Uniform3fv(p.uLightDir, 1, v);
    }
    if (p.uLightColor >= 0) {
        const Color& c = settings.sunColor;
        const float v[4] = {c.r, c.g, c.b, c.a};
        gl.Uniform4fv(p.uLightColor, 1, v);
    }
    if (p.uAmbient >= 0) {
        const Color& c = settings.ambientLight;
        const float v[4] = {c.r, c.g, c.b, c.a};
        gl.Uniform4fv(p.uAmbient, 1, v);
    }
}

// Sends the material's values for the properties the program uses. Runs on each draw, as materials
// sharing a program overwrite one another's values. The program must be current.
void GlRenderBackend::SetMaterialUniforms(Program& p, const Material& m) {
    gl::Api& gl = ctx_->api;
    for (const auto& b : p.bindings) {
        if (b.type == GL_SAMPLER_2D) {
            // A texture the material does not set comes back null, and the default named by the
            // shader takes its place.
            const GLuint tex =
                TextureFor(m.GetTexture(b.id).get(), b.declared ? b.declared->defaultTexture : "");
            gl.ActiveTexture(GL_TEXTURE0 + b.unit);
            gl.BindTexture(GL_TEXTURE_2D, tex);
            continue;
        }
        // Numbers of all sizes are read as a vector; a float is its x and a vec3 its first three
        // parts.
        const Vector4 v = m.GetVector(b.id);
        const float f[4] = {v.x, v.y, v.z, v.w};
        switch (b.type) {
        case GL_FLOAT:
            gl.Uniform1f(b.location, v.x);
            break;
        case GL_FLOAT_VEC3:
            gl.Uniform3fv(b.location, 1, f);
            break;
        case GL_FLOAT_VEC4:
            gl.Uniform4fv(b.location, 1, f);
            break;
        default:
            break;
        }
    }
}

// Fills the pixels that no opaque surface covers. It has to run after the opaque draws and before
// the transparent ones, which write over it.
void GlRenderBackend::DrawSky(const CameraFrame& frame, const Material& sky, const RenderSettings& settings) {
    if (!initialized_ || !sky.shader()) return;
    Program* p = ProgramFor(*sky.shader());
    if (!p) return;
    gl::Api& gl = ctx_->api;
    // Only the blending from this call remains; the lines below replace its depth and cull
    // settings.
    ApplyState(*sky.shader());
    // Drawn after the opaque queues at the far plane: the depth test keeps it to the pixels no
    // surface covers. No depth write and no culling, whatever the shader says.
    gl.Enable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the same value the depth buffer is cleared to, so a strict
    // less-than test would reject it everywhere.
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    // The direct calls above went past the cache, so the next ApplyState must set all three again.
    zTest_ = zWrite_ = cull_ = -1;
    SetCommonUniforms(*p, frame, settings);
    SetMaterialUniforms(*p, sky);
    // The corners come from gl_VertexID and need no buffers, but a core profile draws only with a
    // vertex array bound.
    gl.BindVertexArray(emptyVao_);
    if (passStats_) passStats_->Begin(RenderPass::Sky, *sky.shader(), sky.name);
    gl.DrawArrays(GL_TRIANGLES, 0, kSkyVertexCount);
    if (passStats_) passStats_->End();
    ++stats_.drawCalls;
}

// Draws one item with its own model matrix. The item's material and mesh must not be null; a
// missing shader, a failed program or an empty mesh skips the draw.
void GlRenderBackend::Draw(const CameraFrame& frame, const DrawItem& item, const RenderSettings& settings) {
    if (!initialized_ || !item.material->shader()) return;
    const Shader& shader = *item.material->shader();
    Program* p = ProgramFor(shader);
    if (!p) return;
    // Leaves the mesh's vertex array bound for DrawElements, so nothing between here and there may
    // bind another.
    if (!UploadMesh(*item.mesh)) return;
    ApplyState(shader);
    SetCommonUniforms(*p, frame, settings);
    gl::Api& gl = ctx_->api;
    // This vertex array has no buffer for the row attributes, so GL uses these constant values for
    // each vertex.
    for (GLuint row = 0; row < 3; ++row)
        gl.VertexAttrib4fv(kModelRowLocation + row, &item.world.m[row][0]);
    SetMaterialUniforms(*p, *item.material);
    const auto* g = static_cast<const GlMesh*>(item.mesh->gpu.get());
    if (passStats_) passStats_->Begin(PassOf(*frame.camera, item.queue), shader, item.material->name);
    // With an index buffer bound, the last argument is an offset into it, and null means its
    // start.
    gl.DrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    if (passStats_) passStats_->End();
    ++stats_.drawCalls;
}

// Draws several items with one call. members holds indices into items; the first one supplies
// mesh, material, shader and queue for the whole group, so the others must share them. Only the
// model matrix is taken from each.
void GlRenderBackend::DrawInstanced(const CameraFrame& frame, const DrawItem* items,
                                    const std::uint32_t* members, std::size_t count,
                                    const RenderSettings& settings) {
    if (count == 0) return;
    const DrawItem& lead = items[members[0]];
    if (!initialized_ || !lead.material->shader()) return;
    const Shader& shader = *lead.material->shader();
    Program* p = ProgramFor(shader);
    if (!p) return;
    if (!UploadMesh(*lead.mesh)) return;
    ApplyState(shader);
    SetCommonUniforms(*p, frame, settings);
    SetMaterialUniforms(*p, *lead.material);
    gl::Api& gl = ctx_->api;
    // Keeps its memory, so a group no larger than earlier ones allocates nothing.
    instanceScratch_.clear();
    // 12 floats for each instance, in the order of members: three instances make 36 floats, or 144
    // bytes.
    for (std::size_t i = 0; i < count; ++i) {
        const Matrix4x4& w = items[members[i]].world;
        for (int row = 0; row < 3; ++row)
            instanceScratch_.insert(instanceScratch_.end(), &w.m[row][0], &w.m[row][0] + 4);
    }
    auto* g = static_cast<GlMesh*>(lead.mesh->gpu.get());
    const auto bytes = static_cast<GLsizeiptr>(instanceScratch_.size() * sizeof(float));
    if (!g->instanceVao) {
        gl.GenVertexArrays(1, &g->instanceVao);
        gl.GenBuffers(1, &g->instanceVbo);
        gl.BindVertexArray(g->instanceVao);
        // The same vertex and index buffers as the plain array, so UploadMesh's refills reach
        // both.
        BindMeshAttributes(gl, g->vbo, g->ibo);
        // Row pointers must refer to the instance buffer, while the call above left the vertex
        // buffer bound.
        gl.BindBuffer(GL_ARRAY_BUFFER, g->instanceVbo);
        // 48 bytes from one instance to the next, with the rows at offsets 0, 16 and 32.
        constexpr GLsizei stride = 12 * sizeof(float);
        for (GLuint row = 0; row < 3; ++row) {
            gl.EnableVertexAttribArray(kModelRowLocation + row);
            gl.VertexAttribPointer(
                kModelRowLocation + row, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(row * 4 * sizeof(float))));
            // Moves on to the next matrix once per instance; without it the rows would advance
            // with each vertex.
            gl.VertexAttribDivisor(kModelRowLocation + row, 1);
        }
    }
    // UploadMesh left the plain array bound, so the switch is needed even when the instance array
    // already exists.
    gl.BindVertexArray(g->instanceVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, g->instanceVbo);
    // The buffer only grows (to twice what is needed), so steady frames just overwrite it.
    if (bytes > g->instanceCapacity) {
        // Three instances need 144 bytes and reserve 288, which is enough for six. A seventh
        // brings the need to 336 and the storage to 672.
        g->instanceCapacity = bytes * 2;
        gl.BufferData(GL_ARRAY_BUFFER, g->instanceCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    // Only the part in use is written; the instance count below keeps the draw from reading past
    // it.
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceScratch_.data());
    if (passStats_) passStats_->Begin(PassOf(*frame.camera, lead.queue), shader, lead.material->name);
    gl.DrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                             static_cast<GLsizei>(count));
    if (passStats_) passStats_->End();
    // The whole group counts as a single draw call.
    ++stats_.drawCalls;
}

} // namespace engine
