/*
 * Reads and writes the font substitution records as JSON objects. A FontLocal passes its list on
 * to the vector loader, which handles the LFont entries.
 */
#include "game/localization/FontLocal.h"

namespace engine {

namespace {
// An absent member keeps its default; a member of the wrong kind is reported by its loader.
template <class F> void Member(const Json& j, const char* name, F& v, FieldReader& r) {
    if (auto it = j.find(name); it != j.end()) FieldTraits<F>::Load(*it, v, r);
}
} // namespace

void FieldTraits<LFont>::Load(const Json& j, LFont& v, FieldReader& r) {
    // Anything but an object is reported and leaves v as it was.
    if (!j.is_object()) return r.Error("expected {\"language\": ..., \"font\": ...}");
    // An entry with only a language keeps an empty font, which LocalizationController's font map
    // treats as no substitute.
    Member(j, "language", v.language, r);
    Member(j, "font", v.font, r);
}
Json FieldTraits<LFont>::Dump(const LFont& v, FieldWriter&) {
    return {{"language", v.language}, {"font", v.font}};
}

void FieldTraits<FontLocal>::Load(const Json& j, FontLocal& v, FieldReader& r) {
    if (!j.is_object()) return r.Error("expected {\"font\": ..., \"lFont\": [...]}");
    Member(j, "font", v.font, r);
    Member(j, "lFont", v.lFont, r);
}
Json FieldTraits<FontLocal>::Dump(const FontLocal& v, FieldWriter& w) {
    return {{"font", v.font}, {"lFont", FieldTraits<std::vector<LFont>>::Dump(v.lFont, w)}};
}

} // namespace engine
