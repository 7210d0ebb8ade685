#pragma once
// Curves as content (JSON). Accepted forms:
//   {"keys": [[t, v], [t, v, in, out], [t, v, in, out, inWeight, outWeight], ...],
//    "preWrap": "Clamp", "postWrap": "Loop", "comment": "why these values"}
//   {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0,
//              "inWeight": 0.33, "outWeight": 0.33, "weightedMode": "Both"}, ...]}
//   [[t, v, in, out], ...]                       (keys only, both wraps Clamp)
// - A 6-number key is weighted on both sides; in the long form every field but "time" and "value" is
//   optional (0, mode "None"), and "weightedMode" is "None", "In", "Out", "Both" or 0..3.
// - Tangents may be the strings "Infinity" or "-Infinity" (stepped segments); every other number must be
//   finite and fit a float.
// - Wrap modes: "Default", "Once", "Clamp", "Loop", "PingPong", "ClampForever" or their numbers 0, 1, 2, 4,
// 8;
//   both default to "Clamp". "comment" is free text; any other field is an error (it is most likely a typo).
// - Keys may come in any order; two keys at the same time are an error.
// Errors never throw: the parse returns std::nullopt and, if asked, a message naming the key and field.
#include "engine/curve/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<AnimationCurve> CurveFromJson(const nlohmann::json& j, std::string* error = nullptr);
std::optional<AnimationCurve> CurveFromJsonText(std::string_view text, std::string* error = nullptr);
// The short form when no key is weighted, else the long form; reads back to the same curve.
nlohmann::json CurveToJson(const AnimationCurve& curve);

} // namespace engine
