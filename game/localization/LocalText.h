#pragma once
// A text element whose text is a key: it shows the key's text in the current language, in the
// language's font. Every assignment is looked up once. Drawing belongs to the renderer, which
// reads `text()` and `font`.
#include "engine/scene/Behaviour.h"

#include <string>

class LocalText : public engine::Behaviour {
  public:
    // The shown text (looked up first if the last assignment has not been yet).
    const std::string& text();
    // Stores the key and looks it up.
    void text(std::string value);

    void Awake() override;
    static void Describe(engine::TypeBuilder& t);

    std::string font;          // name of the font (engine::Font::name)
    bool isLocalCheck = false; // the current text has been looked up

  private:
    void LocalCheck();
    std::string m_Text;
};
