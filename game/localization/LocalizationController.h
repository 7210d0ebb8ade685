#pragma once
// The text table: every text the player reads is looked up here by key, from the language file
// of the system language. Also maps the scenes' fonts to the fonts of that language. A scene
// singleton; without a scene (tools, plain-logic tests) a detached instance answers.
#include "game/localization/FontLocal.h"
#include "game/localization/LocalizationFile.h"
#include "game/utils/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Font;
}

class LocalizationController : public Singleton<LocalizationController> {
  public:
    // Class-wide look-ups through the instance; callable from anywhere.
    // The text for the key, or the key itself when the table has none.
    static std::string GetStr(const std::string& strID);
    // As above, with every "{*}" in a key like "NOTIFY_{*}" replaced by `tag` first.
    static std::string GetStr(const std::string& strID, const std::string& tag);
    // The font to draw with in the current language; the given font when it has no substitute.
    static std::string GetLocalFont(const std::string& font);
    // The same for a loaded font (null stands for the default font).
    static std::shared_ptr<engine::Font> GetLocalFont(const std::shared_ptr<engine::Font>& font);

    // The same look-ups on this instance.
    std::string Lookup(const std::string& strID) const;
    std::string Lookup(const std::string& strID, const std::string& tag) const;
    std::string LocalFont(const std::string& font) const;
    // Loads a substitute font on first use; a substitute that cannot be read leaves the font as is.
    std::shared_ptr<engine::Font> LocalFont(const std::shared_ptr<engine::Font>& font);

    const std::string& SysLanguage() const { return sysLanguage; }
    void SysLanguage(std::string language) { sysLanguage = std::move(language); }

    // Set-up when the instance is adopted: the system language, then its file.
    void AfterInitInstance() override;
    static void Describe(engine::TypeBuilder& t);
    // (Re)loads the table and the font map for `sysLanguage`: its own file, else the default.
    void LoadLocalization();

    LocalizedStrings localStrs;
    std::string sysLanguage;
    std::vector<FontLocal> fonts;
    std::map<std::string, std::string> fontsRelate;
    std::string fileLocals;
    std::map<std::string, std::shared_ptr<engine::Font>> loadedFonts; // substitutes by name

  private:
    void BuildFontMap();
};
