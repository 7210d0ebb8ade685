#pragma once
// An animation clip: float curves on the local position, Euler angles and scale of transforms below
// the animated object, and on material properties of their mesh renderers; plus named events.
// Clips are content (JSON, see README.md) and are shared read-only between every state that plays them.
#include "engine/curve/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a curve drives. The three axes of one group are consecutive.
enum class ClipChannel {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    MaterialFloat,
    MaterialColorR,
    MaterialColorG,
    MaterialColorB,
    MaterialColorA,
};

inline bool IsMaterialChannel(ClipChannel c) {
    return c >= ClipChannel::MaterialFloat;
}

struct ClipCurve {
    std::string path;     // transform path below the animated object, "" for itself
    std::string property; // as written in the content ("localEulerAngles.x", "material._Blend")
    ClipChannel channel = ClipChannel::PositionX;
    int propertyId = 0; // shader property id of material channels
    AnimationCurve curve;
};

// Delivered by name to the components of the animated object, with the argument the receiving
// method takes (the event itself, its string, float or int), or without one.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    // Arguments made once, so delivery allocates nothing (the event itself goes as a pointer).
    std::any asString, asFloat, asInt;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Default; // Default plays as Once
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events; // sorted by time

    // Adds an event (kept sorted) and makes its delivery arguments.
    void AddEvent(AnimationEvent e);
};

// Parses the content form. `defaultName` names a clip without "name" (the file stem). Errors never
// throw: nullopt and, if asked, a message naming the key ("curves[2].keys[1]: ...").
std::optional<AnimationClip> ClipFromJson(const nlohmann::json& j, std::string_view defaultName,
                                          std::string* error = nullptr);
std::optional<AnimationClip> ClipFromJsonText(std::string_view text, std::string_view defaultName,
                                              std::string* error = nullptr);
// The clip at a resource path ("Characters/Models/Wolf/Clips/Run"); missing or broken files give
// nullopt with a message naming the file.
std::optional<AnimationClip> LoadClipResource(const std::string& path, std::string* error = nullptr);

// "localEulerAngles.x" -> channel; material properties also give the shader property's name.
bool ParseClipProperty(std::string_view property, ClipChannel& channel, std::string& materialProperty);

} // namespace engine
