#pragma once
// A three-dimensional text label as the game's text components see it: the text, its font, the
// texture its material draws glyphs from, and the size of the laid-out text. The renderer draws
// it and keeps `localExtents` up to date.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string>

class TextMeshLabel : public engine::Behaviour {
  public:
    std::string text;
    std::string font;        // resource path of the font
    std::string mainTexture; // the material's main texture: the glyph atlas of this font
    // Half the size of the laid-out text in the label's own space.
    engine::Vector3 localExtents;

    // Half the size of the rendered text in world space (the label's scale applied; texts are
    // laid out facing the camera, so rotation is not taken into account).
    engine::Vector3 WorldExtents() const;

    static void Describe(engine::TypeBuilder& t);
};
