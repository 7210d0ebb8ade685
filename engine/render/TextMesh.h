#pragma once
// Three-dimensional text component: lays out a (rich) string with a font into a mesh in the
// object's xy plane, facing -z. Drawn with the material of a MeshRenderer on the same object, or
// with the default text material when there is none. Sizes: a glyph of font size S is S * characterSize * 0.1
// world units tall (font size 0 means 13), so characterSize scales the whole text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/RichText.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;
class Shader;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
  public:
    TextMesh() = default;

    static constexpr int kDefaultFontSize = 13;
    static constexpr float kUnitsPerPoint = 0.1f;

    std::string text;
    std::shared_ptr<Font> font; // null: Font::Default()
    int fontSize = 0;
    float characterSize = 1;
    float lineSpacing = 1;
    float offsetZ = 0;
    int tabSize = 4;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    bool richText = true;
    // Vertex colour of every glyph. A <color> tag replaces the red, green and blue, and its alpha
    // is multiplied by this alpha, so fading the text fades coloured runs too.
    Color color = Color::white();

    // The mesh for the current settings; rebuilt only when something changed.
    const Mesh& mesh();
    // Extent of the laid-out text in local space (after the last build).
    const Bounds& localBounds() {
        mesh();
        return bounds_;
    }
    int lineCount() {
        mesh();
        return static_cast<int>(lineWidths_.size());
    }
    const std::vector<float>& lineWidths() {
        mesh();
        return lineWidths_;
    }
    // Characters drawn as quads (spaces and line feeds make none).
    int quadCount() {
        mesh();
        return quads_;
    }

    // A material for text in this font: the text shader with the atlas as "_MainTex".
    static std::shared_ptr<Material> CreateMaterial(std::shared_ptr<Shader> textShader, const Font& font);
    static void Describe(TypeBuilder& t);

  private:
    void Rebuild();
    void Layout();
    bool Changed() const;

    struct Line {
        std::size_t begin, end;
        float width, ascent, height;
    };

    Mesh mesh_;
    Bounds bounds_;
    std::vector<Line> lines_;
    std::vector<float> lineWidths_;
    std::vector<StyledChar> chars_;
    RichTextScratch parseScratch_;
    int quads_ = 0;
    bool built_ = false;
    // Settings of the last build.
    struct Snapshot {
        std::string text;
        const Font* font = nullptr;
        std::uint64_t fontGeneration = 0;
        int fontSize = 0, tabSize = 4;
        float characterSize = 1, lineSpacing = 1, offsetZ = 0;
        TextAnchor anchor{};
        TextAlignment alignment{};
        bool richText = true;
        Color color;
    } last_;
};

} // namespace engine
