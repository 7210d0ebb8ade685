#pragma once
// Shows one picture, drawn at random from `sprites` when the object is created, on its own
// renderer (or `image`), and colours the optional caption and its shadow with the entries of
// `textColors` and `shadowColors` at the same index (when the arrays are that long).
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class TextMesh;
} // namespace engine

class ImageRndSellect : public engine::Behaviour {
  public:
    std::vector<std::string> sprites; // picture paths
    engine::MeshRenderer* image = nullptr;
    engine::TextMesh* text = nullptr;
    engine::TextMesh* textShadow = nullptr;
    std::vector<engine::Color> textColors;
    std::vector<engine::Color> shadowColors;

    int shown = -1; // the index drawn

    void Awake() override;
    static void Describe(engine::TypeBuilder& t);
};
