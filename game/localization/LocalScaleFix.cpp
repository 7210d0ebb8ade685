/*
 * Loads per-language scales from scene data and, once at start, applies the one matching the
 * current language. Without a match the object keeps its scene scale.
 */
#include "game/localization/LocalScaleFix.h"

#include "game/localization/LocalizationController.h"

REGISTER_COMPONENT(LocalScaleFix);

void engine::FieldTraits<ScaleForLanguage>::Load(const Json& j, ScaleForLanguage& v, FieldReader& r) {
    if (!j.is_object()) return r.Error("expected {\"language\": ..., \"localScale\": [x, y, z]}");
    if (auto it = j.find("language"); it != j.end()) FieldTraits<std::string>::Load(*it, v.language, r);
    if (auto it = j.find("localScale"); it != j.end()) FieldTraits<Vector3>::Load(*it, v.localScale, r);
}

engine::Json engine::FieldTraits<ScaleForLanguage>::Dump(const ScaleForLanguage& v, FieldWriter& w) {
    return {{"language", v.language}, {"localScale", FieldTraits<Vector3>::Dump(v.localScale, w)}};
}

void LocalScaleFix::Describe(engine::TypeBuilder& t) {
    t.Field("localization", &LocalScaleFix::localization);
}

void LocalScaleFix::Start() {
    // SysLanguage is normally the language file's name, not the raw system one: on a Chinese or
    // ChineseTraditional system, the entry that matches is ChineseSimplified.
    const LocalizationController* lc = LocalizationController::Instance();
    if (!lc) return;
    // The last entry for the language wins.
    for (const ScaleForLanguage& entry : localization)
        if (entry.language == lc->SysLanguage()) transform()->SetLocalScale(entry.localScale);
}
