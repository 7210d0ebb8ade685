/*
 * Turns JSON into an AnimationClip and checks it on the way. LoadClipResource reads the text,
 * ClipFromJsonText parses it, and ClipFromJson runs the Parse helper, which builds curves with
 * CurveFrom and events with EventFrom. These helpers report bad content by throwing Fail, and
 * ClipFromJson is where that turns into nullopt and a message. ParseClipProperty maps a property
 * name to a channel, and AddEvent keeps the event list in time order.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/curve/CurveJson.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using nlohmann::json;

// Carries an error message from the parsing helpers up to ClipFromJson. It does not derive from
// std::exception, so a new caller of these helpers must catch Fail itself.
struct Fail {
    std::string message;
};

// The range is checked as a double, before the cast, because converting a double that a float
// cannot hold is undefined. For example 1e39 is finite as a double but is refused here.
float Finite(const json& j, const std::string& where) {
    if (!j.is_number()) throw Fail{where + " must be a number"};
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) throw Fail{where + " must be a finite float"};
    return static_cast<float>(d);
}

// "Clamp" is accepted as a second spelling of Once. The comparison is case-sensitive, and a value
// that is no string ends at the same error as an unknown word.
WrapMode ClipWrap(const json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Default") return WrapMode::Default;
        if (s == "Once" || s == "Clamp") return WrapMode::Once;
        if (s == "Loop") return WrapMode::Loop;
        if (s == "PingPong") return WrapMode::PingPong;
        if (s == "ClampForever") return WrapMode::ClampForever;
    }
    throw Fail{"wrap must be \"Once\", \"Loop\", \"PingPong\", \"ClampForever\" or \"Default\""};
}

// Builds one curve; `where` is its position in the content, such as "curves[2]", and starts each
// message thrown here.
ClipCurve CurveFrom(const json& c, const std::string& where) {
    if (!c.is_object()) throw Fail{where + " must be an object"};
    ClipCurve out;
    // Unknown keys are errors, so a misspelt optional field such as "prewrap" is reported rather
    // than silently ignored.
    for (auto it = c.begin(); it != c.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys" && it.key() != "preWrap" &&
            it.key() != "postWrap" && it.key() != "comment")
            throw Fail{where + ": unknown field \"" + it.key() + "\""};
    if (c.contains("path")) {
        if (!c["path"].is_string()) throw Fail{where + ".path must be a string"};
        out.path = c["path"].get<std::string>();
    }
    if (!c.contains("property") || !c["property"].is_string())
        throw Fail{where + ".property must be a string"};
    out.property = c["property"].get<std::string>();
    std::string materialProperty;
    // Fills out.channel as a side effect, which the material test below depends on.
    // materialProperty is written for material channels only, so it must not be used for the
    // others.
    if (!ParseClipProperty(out.property, out.channel, materialProperty))
        throw Fail{where + ".property: unknown property \"" + out.property + "\""};
    if (IsMaterialChannel(out.channel)) out.propertyId = Shader::PropertyToID(materialProperty);
    if (!c.contains("keys")) throw Fail{where + ".keys is missing"};
    // The curve parser takes the keys and wrap modes; it names the key that is wrong.
    json curveJson = json::object();
    curveJson["keys"] = c["keys"];
    // Wrap modes that are absent stay absent, which leaves the choice of a default to
    // CurveFromJson.
    if (c.contains("preWrap")) curveJson["preWrap"] = c["preWrap"];
    if (c.contains("postWrap")) curveJson["postWrap"] = c["postWrap"];
    std::string curveError;
    auto curve = CurveFromJson(curveJson, &curveError);
    if (!curve) throw Fail{where + ": " + curveError};
    out.curve = std::move(*curve);
    return out;
}

// Reads one event. Fields that are not given keep the defaults of AnimationEvent, so only
// "function" is required. The std::any arguments are not made here but in AddEvent.
AnimationEvent EventFrom(const json& e, const std::string& where) {
    if (!e.is_object()) throw Fail{where + " must be an object"};
    AnimationEvent out;
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (k == "time")
            out.time = Finite(*it, where + ".time");
        else if (k == "function") {
            if (!it->is_string() || it->get_ref<const std::string&>().empty())
                throw Fail{where + ".function must be a method name"};
            out.functionName = it->get<std::string>();
        } else if (k == "string") {
            if (!it->is_string()) throw Fail{where + ".string must be a string"};
            out.stringParameter = it->get<std::string>();
        } else if (k == "float")
            out.floatParameter = Finite(*it, where + ".float");
        else if (k == "int") {
            if (!it->is_number_integer()) throw Fail{where + ".int must be a whole number"};
            out.intParameter = it->get<int>();
        } else if (k != "comment")
            throw Fail{where + ": unknown field \"" + k + "\""};
    }
    // An empty "function" was already refused in the loop, so an empty name here means that the
    // key never appeared.
    if (out.functionName.empty()) throw Fail{where + ".function is missing"};
    return out;
}

// Fields may come in any order: nothing in the loop depends on an earlier key, and the length is
// worked out only after all curves are read.
AnimationClip Parse(const json& j, std::string_view defaultName) {
    if (!j.is_object()) throw Fail{"a clip must be a JSON object"};
    AnimationClip clip;
    clip.name = std::string(defaultName);
    // Tells an explicit "length": 0 from a missing length, since both leave clip.length at 0.
    bool haveLength = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "name") {
            if (!it->is_string() || it->get_ref<const std::string&>().empty())
                throw Fail{"name must be a non-empty string"};
            clip.name = it->get<std::string>();
        } else if (k == "length") {
            clip.length = Finite(*it, "length");
            if (clip.length < 0) throw Fail{"length must not be negative"};
            haveLength = true;
        } else if (k == "wrap")
            clip.wrapMode = ClipWrap(*it);
        else if (k == "curves") {
            if (!it->is_array()) throw Fail{"curves must be a list"};
            for (std::size_t i = 0; i < it->size(); ++i)
                clip.curves.push_back(CurveFrom((*it)[i], "curves[" + std::to_string(i) + "]"));
        } else if (k == "events") {
            if (!it->is_array()) throw Fail{"events must be a list"};
            for (std::size_t i = 0; i < it->size(); ++i)
                clip.AddEvent(EventFrom((*it)[i], "events[" + std::to_string(i) + "]"));
        } else if (k != "comment")
            throw Fail{"unknown field \"" + k + "\""};
    }
    // Curves ending at 0.5 and 1.25 seconds give a length of 1.25. Curves without keys are
    // skipped, a clip without any keys keeps length 0, and event times do not extend the clip.
    if (!haveLength) {
        // Without a length the clip lasts until its last key.
        for (const ClipCurve& c : clip.curves)
            if (c.curve.length() > 0) clip.length = std::max(clip.length, c.curve.keys().back().time);
    }
    return clip;
}

} // namespace

// The typed arguments are copies of the parameters at this moment; changing a parameter of a
// stored event later does not update them. They are made before the event is moved into the list.
void AnimationClip::AddEvent(AnimationEvent e) {
    e.asString = e.stringParameter;
    e.asFloat = e.floatParameter;
    e.asInt = e.intParameter;
    // upper_bound finds the first event that is strictly later, so events with equal times stay in
    // the order they were added. With events at 0.2, 0.5 and 0.9, a new one at 0.5 goes to index
    // 2. The search needs the list to be sorted already.
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
}

// Tries the fixed transform names first, then the "material." forms. Both outputs are written only
// on success, and materialProperty only for a material channel; on false they keep their old
// values.
bool ParseClipProperty(std::string_view p, ClipChannel& channel, std::string& materialProperty) {
    struct Named {
        std::string_view name;
        ClipChannel channel;
    };
    static constexpr Named kTransform[] = {
        {"localPosition.x", ClipChannel::PositionX}, {"localPosition.y", ClipChannel::PositionY},
        {"localPosition.z", ClipChannel::PositionZ}, {"localEulerAngles.x", ClipChannel::EulerX},
        {"localEulerAngles.y", ClipChannel::EulerY}, {"localEulerAngles.z", ClipChannel::EulerZ},
        {"localScale.x", ClipChannel::ScaleX},       {"localScale.y", ClipChannel::ScaleY},
        {"localScale.z", ClipChannel::ScaleZ},
    };
    for (const Named& n : kTransform)
        if (p == n.name) {
            channel = n.channel;
            return true;
        }
    constexpr std::string_view prefix = "material.";
    // substr cuts the count to what is there, so a name shorter than the prefix simply compares
    // unequal.
    if (p.substr(0, prefix.size()) != prefix) return false;
    std::string_view rest = p.substr(prefix.size());
    if (rest.empty()) return false;
    const std::size_t dot = rest.find('.');
    // Without a dot the rest is a float property: "material._Blend" gives MaterialFloat and
    // "_Blend".
    if (dot == std::string_view::npos) {
        channel = ClipChannel::MaterialFloat;
        materialProperty = std::string(rest);
        return true;
    }
    // With a dot the rest is one colour component: "_Color.r" has its dot at 6, so the part is "r"
    // and the name "_Color". The first dot decides, so "_A.b.r" leaves the part "b.r", which is
    // longer than one character and fails.
    const std::string_view part = rest.substr(dot + 1);
    if (dot == 0 || part.size() != 1) return false;
    switch (part[0]) {
    case 'r':
        channel = ClipChannel::MaterialColorR;
        break;
    case 'g':
        channel = ClipChannel::MaterialColorG;
        break;
    case 'b':
        channel = ClipChannel::MaterialColorB;
        break;
    case 'a':
        channel = ClipChannel::MaterialColorA;
        break;
    default:
        return false;
    }
    materialProperty = std::string(rest.substr(0, dot));
    return true;
}

// Besides Fail this catches the JSON library's own exceptions, which typed access can raise.
// `error` is written only on failure, so a caller should judge by the returned optional and not by
// the string.
std::optional<AnimationClip> ClipFromJson(const nlohmann::json& j, std::string_view defaultName,
                                          std::string* error) {
    try {
        return Parse(j, defaultName);
    } catch (const Fail& f) {
        if (error) *error = f.message;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::optional<AnimationClip> ClipFromJsonText(std::string_view text, std::string_view defaultName,
                                              std::string* error) {
    // The last argument turns parse exceptions off; bad text then comes back as a discarded value,
    // which has to be tested before use.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return ClipFromJson(j, defaultName, error);
}

// Wraps the parser's message with both the resource path and the resolved file, so that the reader
// of the log can find the content to correct.
std::optional<AnimationClip> LoadClipResource(const std::string& path, std::string* error) {
    const auto file = Resources::Resolve(path);
    auto text = Resources::LoadText(path);
    if (!file || !text) {
        if (error) *error = "Animation clip \"" + path + "\" not found";
        return std::nullopt;
    }
    // The last part of the path, with an extension kept if one was written: "Characters/Wolf/Run"
    // names the clip "Run".
    const std::string stem = std::filesystem::path(path).filename().string();
    std::string why;
    auto clip = ClipFromJsonText(*text, stem, &why);
    if (!clip && error) *error = "Animation clip \"" + path + "\" (" + file->string() + "): " + why;
    return clip;
}

} // namespace engine
