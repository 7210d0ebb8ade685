#pragma once
// The player's settings: volumes, controls, motion, colours and text, display. Class-wide like the
// sound manager (read from the sound, the controls, the camera, the HUD and the looks), loaded from
// the save on first use and kept there under keys of their own (game/utils/SavedKeys.h). The sound
// and music switches are the sound manager's own keys, read and written live.
//
// None of these settings may change what happens in a run or any random draw: the camera still
// draws its shake numbers with the shake off, the slow motion still slows time without its camera
// effect, and looks and layouts change nothing the game reads.
//
// Values are whole numbers: switches 0/1, percentages, and keys as engine::KeyCode. A stored value
// that is out of range, of another type or names no key reads as the default; a key map in which two
// actions share a key (or one takes a key kept for something else) reads as the default map.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/KeyCode.h"

template <class T> struct SavedKey; // game/utils/SavedKeys.h

enum class SettingId {
    Music,
    Effects,
    MusicVolume,
    EffectsVolume,
    SwipeSensitivity,
    TiltSensitivity,
    TiltDeadZone,
    KeyboardMode,
    KeyJump,
    KeySlide,
    KeyLeft,
    KeyRight,
    KeyMorph,
    KeyPause,
    LeftHanded,
    CameraShake,
    SlowMotionEffect,
    ReducedFlashing,
    ColourSafePalette,
    HudTextSize,
    HighContrastHud,
    RenderScale,
    Fullscreen,
    Count
};
inline constexpr int SettingCount = static_cast<int>(SettingId::Count);

enum class SettingKind { Switch, Number, Key };
enum class SettingGroup { Sound, Controls, Motion, Colours, Display };

struct SettingInfo {
    SettingId id;
    std::string_view name; // on the command line and in the JSON
    SettingKind kind;
    SettingGroup group;
    int min = 0, max = 1;   // numbers: the range; switches 0..1
    int step = 1;           // the pop-up's step for numbers
    std::string_view label; // text key of the pop-up's row
    // Where it is saved: numbers and switches as a whole number, keys by their name. The sound
    // switches have neither: they are the sound manager's own keys.
    const SavedKey<std::int32_t>* savedNumber = nullptr;
    const SavedKey<std::string>* savedKey = nullptr;
};

class Settings {
  public:
    Settings() = delete;

    static const std::array<SettingInfo, SettingCount>& Table();
    static const SettingInfo& Info(SettingId id) { return Table()[static_cast<std::size_t>(id)]; }
    // Null for a name that is no setting.
    static const SettingInfo* Find(std::string_view name);

    static int Get(SettingId id);
    static bool On(SettingId id) { return Get(id) != 0; }
    // Percent settings as a factor (100 -> 1).
    static float Factor(SettingId id) { return static_cast<float>(Get(id)) * 0.01f; }
    static engine::KeyCode Key(SettingId id) { return static_cast<engine::KeyCode>(Get(id)); }
    static int Default(SettingId id);

    // Checks the value, stores it in the save (written to disk at the next save: Commit, a run's
    // end, quitting) and applies it. Returns why it was refused, or the empty text.
    static std::string Set(SettingId id, int value);
    // The command line's form: "musicVolume", "75"; "cameraShake", "off"; "keyJump", "Space".
    static std::string SetFromText(std::string_view name, std::string_view text);
    // Saves the store now (the settings pop-up when it closes). False when the save failed.
    static bool Commit();

    // The value as the command line writes it: "on"/"off", "75", "Space".
    static std::string Text(SettingId id);
    // Every setting by name: switches as true/false, numbers as numbers, keys as names.
    static nlohmann::json ToJson();

    // Changes with every change of a setting (and every load): components that apply a setting
    // when it changes compare it with the one they applied.
    static int Revision() { return revision_; }

    // Reads the save again (the next read loads it); ResetGameState calls it.
    static void Reset();

  private:
    static void Load();
    static void Store(SettingId id, int value);
    static void ApplyDisplay();
    static std::string CheckKey(SettingId id, engine::KeyCode key);

    static inline bool loaded_ = false;
    static inline int revision_ = 0;
    static inline std::array<int, SettingCount> values_{};
};
