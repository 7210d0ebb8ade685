#include "game/localization/LocalizationController.h"

#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Font.h"
#include "engine/resources/Resources.h"

REGISTER_COMPONENT(LocalizationController);

void LocalizationController::Describe(engine::TypeBuilder& t) {
    t.Field("fonts", &LocalizationController::fonts);
}

std::string LocalizationController::GetStr(const std::string& strID) {
    const LocalizationController* lc = Instance();
    return lc ? lc->Lookup(strID) : strID;
}

std::string LocalizationController::GetStr(const std::string& strID, const std::string& tag) {
    const LocalizationController* lc = Instance();
    return lc ? lc->Lookup(strID, tag) : LocalizationFile::ApplyTag(strID, tag);
}

std::string LocalizationController::GetLocalFont(const std::string& font) {
    const LocalizationController* lc = Instance();
    return lc ? lc->LocalFont(font) : font;
}

std::shared_ptr<engine::Font>
LocalizationController::GetLocalFont(const std::shared_ptr<engine::Font>& font) {
    LocalizationController* lc = Instance();
    return lc ? lc->LocalFont(font) : font;
}

std::string LocalizationController::Lookup(const std::string& strID) const {
    auto it = localStrs.find(strID);
    return it != localStrs.end() ? it->second : strID;
}

std::string LocalizationController::Lookup(const std::string& strID, const std::string& tag) const {
    return Lookup(LocalizationFile::ApplyTag(strID, tag));
}

std::string LocalizationController::LocalFont(const std::string& font) const {
    auto it = fontsRelate.find(font);
    return it != fontsRelate.end() ? it->second : font;
}

std::shared_ptr<engine::Font> LocalizationController::LocalFont(const std::shared_ptr<engine::Font>& font) {
    if (fontsRelate.empty()) return font; // no substitutions: never bake the default font for nothing
    const std::shared_ptr<engine::Font>& base = font ? font : engine::Font::Default();
    if (!base) return font;
    std::string target = LocalFont(base->name);
    if (target == base->name) return font;
    std::shared_ptr<engine::Font>& loaded = loadedFonts[target];
    if (!loaded) loaded = engine::Font::LoadNamed(target);
    return loaded ? loaded : font;
}

void LocalizationController::AfterInitInstance() {
    // The font map and the scale fixes match this name too, so it is the file's language.
    sysLanguage = LocalizationFile::FileLanguage(engine::SystemLanguageName());
    LoadLocalization();
}

void LocalizationController::LoadLocalization() {
    // A missing or empty language file falls back to the default one; without that too the table
    // stays empty and every text shows its key.
    fileLocals.clear();
    if (std::string path = LocalizationFile::PathFor(sysLanguage); !path.empty())
        fileLocals = engine::Resources::LoadText(path).value_or("");
    if (fileLocals.empty())
        fileLocals = engine::Resources::LoadText(std::string(LocalizationFile::DefaultPath)).value_or("");

    localStrs.clear();
    std::size_t count = LocalizationFile::Parse(fileLocals, localStrs);
    engine::Log::Info("LocalizationController: " + std::to_string(count) + " lines loaded");
    if (fileLocals.empty())
        engine::Log::Warning("LocalizationController: no language file for " + sysLanguage + " and no " +
                             std::string(LocalizationFile::DefaultPath) + "; every text shows its key");
    BuildFontMap();
    // Texts that never ask for a substitute (numbers, texts set by code) use the default font: it
    // follows the language too, so a script the game's own font lacks never shows as '?'.
    engine::Font::SetDefault(nullptr);
    if (!fontsRelate.empty()) {
        const std::shared_ptr<engine::Font> own = engine::Font::Default();
        if (std::shared_ptr<engine::Font> local = LocalFont(own); local && local != own)
            engine::Font::SetDefault(std::move(local));
    }
}

void LocalizationController::BuildFontMap() {
    fontsRelate.clear();
    for (const FontLocal& entry : fonts) {
        std::string target = entry.font;
        for (const LFont& lf : entry.lFont) {
            if (lf.language != sysLanguage) continue;
            if (!lf.font.empty()) target = lf.font;
            break;
        }
        // A base font listed twice keeps its first substitution.
        fontsRelate.emplace(entry.font, std::move(target));
    }
}
