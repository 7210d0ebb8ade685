/*
 * Converts curves to and from JSON. Reading goes from Parse to KeyFrom to the small value readers,
 * each of which throws a Fail that names the offending spot; CurveFromJson catches it and turns it
 * into an empty result with a message. Writing picks one key form for the whole curve, and emits
 * names and infinity strings that the readers accept.
 */
#include "engine/curve/CurveJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

// Private to this file: it carries a message from any depth of the parse up to CurveFromJson,
// which adds the "curve: " prefix.
struct Fail {
    std::string message;
};

// `where` is the start of the error text, such as "key 2 inTangent". Strings other than the two
// infinities fall through to the number check and fail there, as does an infinity where
// allowInfinite is false.
float Number(const json& j, bool allowInfinite, const std::string& where) {
    if (allowInfinite && j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    if (!j.is_number()) throw Fail{where + " must be a number"};
    // Read as a double so the range can be tested before narrowing: 1e39 is a valid double but too
    // large for a float, and is rejected. Tiny values are not; 1e-50 becomes 0.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw Fail{where + " must be a finite float"};
    return static_cast<float>(d);
}

WeightedMode ModeFrom(const json& j, const std::string& where) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "None") return WeightedMode::None;
        if (s == "In") return WeightedMode::In;
        if (s == "Out") return WeightedMode::Out;
        if (s == "Both") return WeightedMode::Both;
    } else if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v >= 0 && v <= 3) return static_cast<WeightedMode>(v);
    }
    // Shared by wrong types, unknown names and integers outside 0..3, since none of the branches
    // above returned.
    throw Fail{where + " must be \"None\", \"In\", \"Out\" or \"Both\""};
}

WrapMode WrapFrom(const json& j, const std::string& where) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Default") return WrapMode::Default;
        if (s == "Once" || s == "Clamp") return WrapMode::Clamp;
        if (s == "Loop") return WrapMode::Loop;
        if (s == "PingPong") return WrapMode::PingPong;
        if (s == "ClampForever") return WrapMode::ClampForever;
        throw Fail{where + ": unknown wrap mode \"" + s + "\""};
    }
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // Wrap modes are separate values, not flags to combine, so a number such as 3 is refused.
        if (v == 0 || v == 1 || v == 2 || v == 4 || v == 8) return static_cast<WrapMode>(v);
    }
    throw Fail{where + " must be a wrap mode name"};
}

const char* WrapName(WrapMode m) {
    switch (m) {
    case WrapMode::Default:
        return "Default";
    case WrapMode::Loop:
        return "Loop";
    case WrapMode::PingPong:
        return "PingPong";
    case WrapMode::ClampForever:
        return "ClampForever";
    // Once and Clamp are the same enum value, so a curve read with "Once" is written back as
    // "Clamp".
    default:
        return "Clamp";
    }
}

Keyframe KeyFrom(const json& j, std::size_t index) {
    // The index is the key's position in the JSON array, before sorting, so the message points at
    // the right entry of the content.
    const std::string where = "key " + std::to_string(index);
    Keyframe k;
    if (j.is_array()) {
        const std::size_t n = j.size();
        // The size is settled before any element is read, so the fixed indices below stay in
        // range. Two numbers leave the tangents at 0; two or four leave the key unweighted.
        if (n != 2 && n != 4 && n != 6)
            throw Fail{where + ": expected 2, 4 or 6 numbers, got " + std::to_string(n)};
        k.time = Number(j[0], false, where + " time");
        k.value = Number(j[1], false, where + " value");
        if (n >= 4) {
            k.inTangent = Number(j[2], true, where + " inTangent");
            k.outTangent = Number(j[3], true, where + " outTangent");
        }
        if (n == 6) {
            k.inWeight = Number(j[4], false, where + " inWeight");
            k.outWeight = Number(j[5], false, where + " outWeight");
            k.weightedMode = WeightedMode::Both;
        }
        return k;
    }
    if (!j.is_object()) throw Fail{where + " must be an array or an object"};
    // The loop below sees just the fields that are present, so the two required ones must be
    // checked separately.
    if (!j.contains("time")) throw Fail{where + ": missing \"time\""};
    if (!j.contains("value")) throw Fail{where + ": missing \"value\""};
    // Weights given without "weightedMode" are stored but have no effect, because the mode stays
    // None and EvaluateSegment goes by the mode.
    for (const auto& [name, v] : j.items()) {
        if (name == "time")
            k.time = Number(v, false, where + " time");
        else if (name == "value")
            k.value = Number(v, false, where + " value");
        else if (name == "inTangent")
            k.inTangent = Number(v, true, where + " inTangent");
        else if (name == "outTangent")
            k.outTangent = Number(v, true, where + " outTangent");
        else if (name == "inWeight")
            k.inWeight = Number(v, false, where + " inWeight");
        else if (name == "outWeight")
            k.outWeight = Number(v, false, where + " outWeight");
        else if (name == "weightedMode")
            k.weightedMode = ModeFrom(v, where + " weightedMode");
        else
            throw Fail{where + ": unknown field \"" + name + "\""};
    }
    return k;
}

AnimationCurve Parse(const json& j) {
    // Points at the document itself for the bare array form, and is redirected to the "keys"
    // member for the object form. Anything else, such as a number, is left to the array check
    // below.
    const json* keys = &j;
    WrapMode pre = WrapMode::Clamp, post = WrapMode::Clamp;
    if (j.is_object()) {
        if (!j.contains("keys")) throw Fail{"missing \"keys\""};
        for (const auto& [name, v] : j.items()) {
            if (name == "keys")
                keys = &v;
            else if (name == "preWrap")
                pre = WrapFrom(v, "preWrap");
            else if (name == "postWrap")
                post = WrapFrom(v, "postWrap");
            else if (name != "comment")
                throw Fail{"unknown field \"" + name + "\""};
        }
    }
    if (!keys->is_array()) throw Fail{"\"keys\" must be an array"};
    std::vector<Keyframe> list;
    list.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i)
        list.push_back(KeyFrom((*keys)[i], i));
    AnimationCurve curve(std::move(list));
    // The constructor has sorted the keys, so equal times are neighbours and one pass finds them.
    // The comparison is between floats: 0.1 and 0.10000000001 differ in the text but become the
    // same time and are rejected.
    for (int i = 1; i < curve.length(); ++i)
        if (curve[i].time == curve[i - 1].time)
            throw Fail{"two keys at time " + std::to_string(curve[i].time)};
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    return curve;
}

// The float's shortest text as a double, so files read "0.3" rather than "0.30000001192092896".
json Num(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    // The short double is used when it narrows back to the very same float; otherwise the float is
    // widened exactly, so no precision is lost.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

json TangentJson(float t) {
    // JSON has no literal for infinity; these are the two strings Number accepts for tangents.
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    return Num(t);
}

} // namespace

std::optional<AnimationCurve> CurveFromJson(const json& j, std::string* error) {
    try {
        return Parse(j);
    } catch (const Fail& f) {
        if (error) *error = "curve: " + f.message;
    } catch (const json::exception& e) {
        if (error) *error = std::string("curve: ") + e.what();
    }
    return std::nullopt;
}

std::optional<AnimationCurve> CurveFromJsonText(std::string_view text, std::string* error) {
    // The last argument turns parse exceptions off, so bad text yields a discarded value instead
    // of a throw.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "curve: invalid JSON";
        return std::nullopt;
    }
    return CurveFromJson(j, error);
}

json CurveToJson(const AnimationCurve& curve) {
    bool weighted = false;
    // A single weighted key switches every key to the long form, so one curve never mixes the two.
    for (const Keyframe& k : curve.keys())
        weighted = weighted || k.weightedMode != WeightedMode::None;
    json keys = json::array();
    for (const Keyframe& k : curve.keys()) {
        if (!weighted) {
            // Weights are left out here, which does not change the curve's shape: with mode None
            // they are ignored.
            keys.push_back({Num(k.time), Num(k.value), TangentJson(k.inTangent), TangentJson(k.outTangent)});
            continue;
        }
        // Ordered by the enum's values 0 to 3, which index it below.
        static const char* kModes[] = {"None", "In", "Out", "Both"};
        // A braced list made up of name and value pairs becomes a JSON object, whereas the plain
        // numbers of the short form become an array.
        keys.push_back({{"time", Num(k.time)},
                        {"value", Num(k.value)},
                        {"inTangent", TangentJson(k.inTangent)},
                        {"outTangent", TangentJson(k.outTangent)},
                        {"inWeight", Num(k.inWeight)},
                        {"outWeight", Num(k.outWeight)},
                        {"weightedMode", kModes[static_cast<int>(k.weightedMode) & 3]}});
    }
    return {
        {"keys", keys}, {"preWrap", WrapName(curve.preWrapMode)}, {"postWrap", WrapName(curve.postWrapMode)}};
}

} // namespace engine
