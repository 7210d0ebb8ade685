#pragma once
// A GPU program (GLSL sources under content/Shaders/) with its render state, default queue and the
// material properties it declares. Sources are written in the subset shared by GLSL 3.30 core and
// GLSL ES 3.00; the backend puts the version line in front.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/GpuResource.h"
#include "engine/render/RenderQueue.h"

namespace engine {

enum class ShaderPropertyType { Float, Color, Vector, Texture };
enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };

struct ShaderProperty {
    std::string name;
    int id = 0;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;       // floats use x
    std::string defaultTexture; // "white", "black", "gray", "noise" or empty (white)
};

class Shader {
  public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);

    // Stable integer id for a property name, for the life of the process.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);
    // True for ids of "<texture>_ST" names (scale/offset vectors, default (1, 1, 0, 0)).
    static bool IsScaleOffsetID(int id);

    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertexSource_; }
    const std::string& fragmentSource() const { return fragmentSource_; }

    int renderQueue = RenderQueue::Geometry;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool zWrite = true;
    bool zTest = true;
    // Properties the output alpha is multiplied by (a colour by its alpha). With alpha or additive
    // blending and no depth write, a material with any of them at 0 leaves the picture as it was,
    // and is not drawn at all.
    struct Fade {
        int id = 0;
        bool colourAlpha = false;
    };
    std::vector<Fade> fades;
    // "_Blend" or "_Color.a"; false for a name the shader does not declare.
    bool AddFade(std::string_view name);

    void DeclareProperty(std::string_view name, ShaderPropertyType type, Vector4 defaultValue = {},
                         std::string defaultTexture = {});
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(int id) const;
    bool HasProperty(int id) const { return FindProperty(id) != nullptr; }

    // Backend program; only the backend touches it.
    std::unique_ptr<GpuResource> gpu;

  private:
    std::string name_, vertexSource_, fragmentSource_;
    std::vector<ShaderProperty> properties_;
};

} // namespace engine
