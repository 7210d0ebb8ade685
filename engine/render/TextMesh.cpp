/*
 * Lays out rich text as one quad per visible glyph, textured from the font's atlas. mesh()
 * compares the current fields with those of the last build; on a difference Rebuild settles the
 * font, runs Layout and records the fields. Layout measures the lines, places the block by its
 * anchor, then emits quads. Its two passes must move the pen by the same rules, or the measured
 * widths would not fit the glyphs drawn.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

REGISTER_COMPONENT(TextMesh);

void TextMesh::Describe(TypeBuilder& t) {
    t.Field("text", &TextMesh::text);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("characterSize", &TextMesh::characterSize);
    t.Field("lineSpacing", &TextMesh::lineSpacing);
    t.Field("offsetZ", &TextMesh::offsetZ);
    t.Field("tabSize", &TextMesh::tabSize);
    t.Field("anchor", &TextMesh::anchor);
    t.Field("alignment", &TextMesh::alignment);
    t.Field("richText", &TextMesh::richText);
    t.Field("color", &TextMesh::color);
}

bool TextMesh::Changed() const {
    // A text that has no font counts as changed on every call, so it picks up a default font as
    // soon as there is one. The generation test catches an atlas that moved its glyphs, which
    // would leave the stored texture coordinates stale.
    return !built_ || !font || last_.text != text || last_.font != font.get() ||
           last_.fontGeneration != font->generation() || last_.fontSize != fontSize ||
           last_.tabSize != tabSize || last_.characterSize != characterSize ||
           last_.lineSpacing != lineSpacing || last_.offsetZ != offsetZ || last_.anchor != anchor ||
           last_.alignment != alignment || last_.richText != richText || last_.color != color;
}

const Mesh& TextMesh::mesh() {
    if (Changed()) Rebuild();
    return mesh_;
}

std::shared_ptr<Material> TextMesh::CreateMaterial(std::shared_ptr<Shader> textShader, const Font& font) {
    auto m = std::make_shared<Material>(std::move(textShader));
    m->name = "Font Material";
    m->SetMainTexture(font.atlas());
    return m;
}

void TextMesh::Rebuild() {
    built_ = true;
    if (!font) font = Font::Default();
    // Baking this text's glyphs may move the ones baked before (a growing atlas): lay out again
    // then, so every quad samples where its glyph is now. The second pass finds all glyphs cached.
    for (int pass = 0; pass < 2; ++pass) {
        // Read before Layout, because looking up glyphs there can bake new ones. If it goes from 4
        // to 5 during the first pass, the second starts and ends at 5.
        const std::uint64_t generation = font ? font->generation() : 0;
        Layout();
        if (!font || font->generation() == generation) break;
    }
    // Field by field: the text is copied into the storage it already has.
    last_.text = text;
    last_.font = font.get();
    // Taken after the passes, so a later difference means that something else, such as another
    // text in this font, changed the atlas.
    last_.fontGeneration = font ? font->generation() : 0;
    last_.fontSize = fontSize;
    last_.tabSize = tabSize;
    last_.characterSize = characterSize;
    last_.lineSpacing = lineSpacing;
    last_.offsetZ = offsetZ;
    last_.anchor = anchor;
    last_.alignment = alignment;
    last_.richText = richText;
    last_.color = color;
}

void TextMesh::Layout() {
    auto& verts = mesh_.editVertices();
    auto& norms = mesh_.editNormals();
    auto& cols = mesh_.editColors();
    auto& uvs = mesh_.editUV();
    auto& tris = mesh_.editTriangles();
    verts.clear();
    norms.clear();
    cols.clear();
    uvs.clear();
    tris.clear();
    lineWidths_.clear();
    quads_ = 0;
    bounds_ = {};
    if (!font) {
        // With no font the mesh is left empty, and it is still marked so that the old quads are
        // not kept in use.
        mesh_.MarkModified();
        return;
    }
    ParseRichText(text, richText, chars_, parseScratch_);

    const float baseSize = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
    const float px = 1.0f / static_cast<float>(font->pixelHeight()); // font pixels -> points
    auto scaleOf = [&](const StyledChar& c) {
        // Glyph metrics are in font pixels. With a pixel height of 64, a size of 32 scales them by
        // 0.5 before characterSize and the unit factor apply. A size set in the rich text replaces
        // the text's own.
        return (c.size > 0 ? c.size : baseSize) * px * characterSize * kUnitsPerPoint;
    };

    // Pass 1: lines (start index, width, height, ascent) in world units.
    std::vector<Line>& lines = lines_;
    lines.clear();
    {
        Line cur{0, 0, 0, 0, 0};
        float pen = 0;
        const float baseScale = baseSize * px * characterSize * kUnitsPerPoint;
        // The end index is exclusive and the next line starts one past it, which skips the
        // newline: "ab\ncd" gives the ranges 0 to 2 and 3 to 5.
        auto finish = [&](std::size_t end) {
            cur.end = end;
            cur.width = pen;
            if (cur.height == 0) { // empty line: the text's own size
                cur.ascent = font->ascent() * baseScale;
                cur.height = font->lineHeight() * baseScale;
            }
            lines.push_back(cur);
            cur = {end + 1, 0, 0, 0, 0};
            pen = 0;
        };
        for (std::size_t i = 0; i < chars_.size(); ++i) {
            const StyledChar& c = chars_[i];
            if (c.codepoint == '\n') {
                finish(i);
                continue;
            }
            const float s = scaleOf(c);
            // The largest character sets the line's ascent and height. Tabs and carriage returns
            // count too, since this comes before they are sorted out.
            cur.ascent = std::max(cur.ascent, font->ascent() * s);
            cur.height = std::max(cur.height, font->lineHeight() * s);
            if (c.codepoint == '\t') {
                const float tab =
                    font->Find(' ', false).advance * s * static_cast<float>(std::max(tabSize, 1));
                // Moves to the next multiple of the tab width, even from a position exactly on
                // one: with a width of 4, a pen at 5 goes to 8, and so does a pen at 4.
                pen = (std::floor(pen / tab) + 1) * tab;
                continue;
            }
            // A carriage return has no width, so "\r\n" measures the same as "\n".
            if (c.codepoint == '\r') continue;
            pen += font->Find(c.codepoint, c.bold).advance * s;
        }
        // The last line has no newline to close it. Empty text gets one empty line this way, so
        // the block still has a height.
        finish(chars_.size());
    }

    float blockWidth = 0, blockHeight = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        blockWidth = std::max(blockWidth, lines[i].width);
        // Spacing applies between lines and not below the last: three lines of height 1 with a
        // spacing of 1.5 make 1.5 + 1.5 + 1 = 4.
        blockHeight += lines[i].height * (i + 1 < lines.size() ? lineSpacing : 1.0f);
        lineWidths_.push_back(lines[i].width);
    }
    // Anchor: where the origin sits on the text block.
    const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const float left = col == 0 ? 0 : (col == 1 ? -blockWidth / 2 : -blockWidth);
    const float top = row == 0 ? 0 : (row == 1 ? blockHeight / 2 : blockHeight);

    // Pass 2: quads.
    float lineTop = top;
    for (const Line& line : lines) {
        const float x0 = left + (alignment == TextAlignment::Left     ? 0
                                 : alignment == TextAlignment::Center ? (blockWidth - line.width) / 2
                                                                      : blockWidth - line.width);
        // Characters of different sizes share one baseline, set by the line's largest ascent.
        const float baseline = lineTop - line.ascent;
        float pen = x0;
        for (std::size_t i = line.begin; i < line.end && i < chars_.size(); ++i) {
            const StyledChar& c = chars_[i];
            const float s = scaleOf(c);
            if (c.codepoint == '\t') {
                const float tab =
                    font->Find(' ', false).advance * s * static_cast<float>(std::max(tabSize, 1));
                // Tab stops count from the line's own start, as in the first pass where the pen
                // began at 0; counting from the origin would change the width with the alignment.
                pen = x0 + (std::floor((pen - x0) / tab) + 1) * tab;
                continue;
            }
            if (c.codepoint == '\r') continue;
            const Font::Glyph& g = font->Find(c.codepoint, c.bold);
            // A glyph without area, such as a space, gets no quad but still advances the pen.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                const float gx0 = pen + g.x0 * s, gx1 = pen + g.x1 * s;
                const float gy0 = baseline + g.y0 * s, gy1 = baseline + g.y1 * s;
                // Italic: lean the top edge right.
                const float skew = c.italic ? (gy1 - gy0) * 0.2f : 0;
                // The lean is measured from the baseline, so parts below it shift left. A glyph
                // from -1 to 4 moves its bottom edge by -0.2 and its top by -0.2 + 1 = 0.8, which
                // is 0.2 times 4.
                const float skewBottom = c.italic ? (gy0 - baseline) * 0.2f : 0;
                // Taken before the corners are added, so the triangle indices point at this
                // glyph's own four vertices.
                const int base = static_cast<int>(verts.size());
                verts.push_back({gx0 + skewBottom, gy0, offsetZ});
                verts.push_back({gx1 + skewBottom, gy0, offsetZ});
                verts.push_back({gx1 + skewBottom + skew, gy1, offsetZ});
                verts.push_back({gx0 + skewBottom + skew, gy1, offsetZ});
                uvs.push_back({g.u0, g.v0});
                uvs.push_back({g.u1, g.v0});
                uvs.push_back({g.u1, g.v1});
                uvs.push_back({g.u0, g.v1});
                Color vc = color;
                // A colour from the rich text replaces the text's colour but multiplies with its
                // alpha, so fading the whole text fades these parts as well: 0.5 and 0.5 give
                // 0.25.
                if (c.hasColor) vc = {c.color.r, c.color.g, c.color.b, c.color.a * color.a};
                for (int k = 0; k < 4; ++k) {
                    cols.push_back(vc);
                    norms.push_back({0, 0, -1});
                }
                tris.insert(tris.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
                ++quads_;
            }
            pen += g.advance * s;
        }
        // The same step was summed into blockHeight, which keeps the lines inside the block.
        lineTop -= line.height * lineSpacing;
    }
    mesh_.MarkModified();
    // The layout box, not just the inked glyphs: alignment tests and hit areas want the block.
    bounds_.center = {left + blockWidth / 2, top - blockHeight / 2, offsetZ};
    // Extents are half sizes: a block 10 wide has an extent of 5 around its centre. The depth is
    // zero because all quads lie at offsetZ.
    bounds_.extents = {blockWidth / 2, blockHeight / 2, 0};
}

} // namespace engine
