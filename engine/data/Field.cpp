/*
 * Reads fixed-length float arrays and animation curves from JSON for the field traits; a curve
 * that fails to load leaves its target unchanged.
 */
#include "engine/data/Field.h"

#include "engine/curve/CurveJson.h"
#include "engine/resources/Resources.h"

namespace engine::detail {

// A failure can leave out partly filled: [1, 2, "x"] with n = 3 writes two floats first, so use
// out only after true.
bool ReadFloats(const Json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

} // namespace engine::detail

namespace engine {

void detail::LoadCurve(const Json& j, AnimationCurve& v, FieldReader& r) {
    std::string error;
    std::optional<AnimationCurve> curve;
    if (j.is_string()) {
        std::string path = j.get<std::string>();
        std::optional<std::string> text = Resources::LoadText(path);
        if (!text) {
            r.Error("curve resource '" + path + "' was not found");
            return;
        }
        curve = CurveFromJsonText(*text, &error);
        // The path is added here because the shared report below has only the error text.
        if (!curve) error = "curve resource '" + path + "': " + error;
    } else {
        curve = CurveFromJson(j, &error);
    }
    if (curve)
        v = std::move(*curve);
    else
        r.Error(error.empty() ? std::string("expected a curve") : error);
}

Json detail::DumpCurve(const AnimationCurve& v) {
    return CurveToJson(v);
}

} // namespace engine
