#pragma once
// Localizes the text element or the three-dimensional text beside it once, when created: the key
// it holds becomes the key's text, its font the language's font.
#include "engine/scene/Behaviour.h"

class LocalText;
namespace engine {
class TextMesh;
}

class LocalTextWrap : public engine::Behaviour {
  public:
    void Awake() override;

    bool isLocalCheck = false; // the look-up has been done
    LocalText* textComponent = nullptr;
    engine::TextMesh* textMeshComponent = nullptr;

  private:
    void LocalCheck();
};
