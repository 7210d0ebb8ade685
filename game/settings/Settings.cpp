/*
 * Keeps the player's settings as range-checked integers in memory and mirrors each change into the
 * save. Load fills values_ from the save on first use, and Get answers from there, except for the
 * two sound switches, which are read from the save each time. Changes go through Set, which checks
 * them before Store writes memory and save; SetFromText only turns words into a number and then
 * calls Set. Each load, reset or store raises revision_, by which a screen notices that it must
 * redraw. Commit is a separate step that saves the preferences, so a caller has to make it after
 * its changes.
 */
#include "game/settings/Settings.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/KeyNames.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Preferences.h"
#include "game/sound/Sound.h"
#include "game/utils/SavedKeys.h"

using engine::KeyCode;

namespace {

using K = SettingKind;
using G = SettingGroup;
// The highest real key code, since Count stands one past the end.
constexpr int kKeyMax = static_cast<int>(KeyCode::Count) - 1;

// The three numbers are minimum, maximum and step. The pointers after the label are the saved
// number and then the saved key name, which is why key rows pass nullptr first. Music and effects
// have neither, because WriteSwitch stores them. The second column is the name that Find matches
// and ToJson writes, so renaming one changes what callers must pass.
const std::array<SettingInfo, SettingCount> kTable{{
    {SettingId::Music, "music", K::Switch, G::Sound, 0, 1, 1, "SET_MUSIC"},
    {SettingId::Effects, "effects", K::Switch, G::Sound, 0, 1, 1, "SET_EFFECTS"},
    {SettingId::MusicVolume, "musicVolume", K::Number, G::Sound, 0, 100, 10, "SET_MUSIC_VOLUME",
     &SavedKeys::SetMusicVolume},
    {SettingId::EffectsVolume, "effectsVolume", K::Number, G::Sound, 0, 100, 10, "SET_EFFECTS_VOLUME",
     &SavedKeys::SetEffectsVolume},
    {SettingId::SwipeSensitivity, "swipeSensitivity", K::Number, G::Controls, 50, 200, 10, "SET_SWIPE",
     &SavedKeys::SetSwipeSensitivity},
    {SettingId::TiltSensitivity, "tiltSensitivity", K::Number, G::Controls, 50, 200, 10, "SET_TILT",
     &SavedKeys::SetTiltSensitivity},
    {SettingId::TiltDeadZone, "tiltDeadZone", K::Number, G::Controls, 0, 30, 5, "SET_DEAD_ZONE",
     &SavedKeys::SetTiltDeadZone},
    {SettingId::KeyboardMode, "keyboardMode", K::Switch, G::Controls, 0, 1, 1, "SET_KEYBOARD",
     &SavedKeys::SetKeyboardMode},
    {SettingId::KeyJump, "keyJump", K::Key, G::Controls, 1, kKeyMax, 1, "SET_KEY_JUMP", nullptr,
     &SavedKeys::SetKeyJump},
    {SettingId::KeySlide, "keySlide", K::Key, G::Controls, 1, kKeyMax, 1, "SET_KEY_SLIDE", nullptr,
     &SavedKeys::SetKeySlide},
    {SettingId::KeyLeft, "keyLeft", K::Key, G::Controls, 1, kKeyMax, 1, "SET_KEY_LEFT", nullptr,
     &SavedKeys::SetKeyLeft},
    {SettingId::KeyRight, "keyRight", K::Key, G::Controls, 1, kKeyMax, 1, "SET_KEY_RIGHT", nullptr,
     &SavedKeys::SetKeyRight},
    {SettingId::KeyMorph, "keyMorph", K::Key, G::Controls, 1, kKeyMax, 1, "SET_KEY_MORPH", nullptr,
     &SavedKeys::SetKeyMorph},
    {SettingId::KeyPause, "keyPause", K::Key, G::Controls, 1, kKeyMax, 1, "SET_KEY_PAUSE", nullptr,
     &SavedKeys::SetKeyPause},
    {SettingId::LeftHanded, "leftHanded", K::Switch, G::Controls, 0, 1, 1, "SET_LEFT_HANDED",
     &SavedKeys::SetLeftHanded},
    {SettingId::CameraShake, "cameraShake", K::Switch, G::Motion, 0, 1, 1, "SET_SHAKE",
     &SavedKeys::SetCameraShake},
    {SettingId::SlowMotionEffect, "slowMotionEffect", K::Switch, G::Motion, 0, 1, 1, "SET_SLOW_MOTION",
     &SavedKeys::SetSlowMotionEffect},
    {SettingId::ReducedFlashing, "reducedFlashing", K::Switch, G::Motion, 0, 1, 1, "SET_REDUCED_FLASHING",
     &SavedKeys::SetReducedFlashing},
    {SettingId::ColourSafePalette, "colourSafePalette", K::Switch, G::Colours, 0, 1, 1, "SET_PALETTE",
     &SavedKeys::SetColourSafePalette},
    {SettingId::HudTextSize, "hudTextSize", K::Number, G::Colours, 100, 150, 10, "SET_TEXT_SIZE",
     &SavedKeys::SetHudTextSize},
    {SettingId::HighContrastHud, "highContrastHud", K::Switch, G::Colours, 0, 1, 1, "SET_HIGH_CONTRAST",
     &SavedKeys::SetHighContrastHud},
    {SettingId::RenderScale, "renderScale", K::Number, G::Display, 25, 100, 25, "SET_RENDER_SCALE",
     &SavedKeys::SetRenderScale},
    {SettingId::Fullscreen, "fullscreen", K::Switch, G::Display, 0, 1, 1, "SET_FULLSCREEN",
     &SavedKeys::SetFullscreen},
}};

// Both the search for duplicates in Load and the check in CheckKey run over this list; a key
// setting left out of it could share its key unnoticed.
constexpr std::array<SettingId, 6> kKeyActions{SettingId::KeyJump,  SettingId::KeySlide, SettingId::KeyLeft,
                                               SettingId::KeyRight, SettingId::KeyMorph, SettingId::KeyPause};

// Keys that keep their own meaning: the back key, fullscreen and screenshots, steering and the
// keyboard's power shortcuts.
bool Reserved(KeyCode k) {
    // The arrows, A and D are refused for every action, including left and right.
    switch (k) {
    case KeyCode::None:
    case KeyCode::Escape:
    case KeyCode::F11:
    case KeyCode::F12:
    case KeyCode::LeftArrow:
    case KeyCode::RightArrow:
    case KeyCode::A:
    case KeyCode::D:
    case KeyCode::Alpha1:
    case KeyCode::Alpha2:
    case KeyCode::Alpha3:
        return true;
    default:
        return false;
    }
}

// The sound switches: on until the first start has stored them (the sound manager then stores both as on).
bool SwitchOn(const IntKey& key) {
    // The stored switch counts only once FirstStart is 1; before that the answer is on, whatever
    // the key holds.
    return SavedKeys::Read(SavedKeys::FirstStart) != 1 || SavedKeys::Read(key) == 1;
}

void WriteSwitch(SettingId id, bool on) {
    if (SavedKeys::Read(SavedKeys::FirstStart) != 1) {
        // Written before the game's first start: that start must not turn the switch back on.
        SavedKeys::Write(SavedKeys::FirstStart, 1);
        // Both are stored as on, because from now on SwitchOn trusts the stored keys. Turning
        // music off on a fresh save thus leaves 0 for music and 1 for effects.
        SavedKeys::Write(SavedKeys::SounActive, 1);
        SavedKeys::Write(SavedKeys::MusicActive, 1);
    }
    if (id == SettingId::Music) {
        SavedKeys::Write(SavedKeys::MusicActive, on ? 1 : 0);
        // A running game follows (its menu music starts or stops); SwitchMusic stores the key again.
        if (Sound::SD && Sound::MusicActive != on) Sound::SwitchMusic();
    } else {
        SavedKeys::Write(SavedKeys::SounActive, on ? 1 : 0);
        // SwitchSound is not told which state is wanted, so it is called only when the running
        // flag differs from `on`.
        if (Sound::SD && Sound::SounActive != on) Sound::SwitchSound();
    }
}

std::string RangeError(const SettingInfo& s) {
    return std::string(s.name) + " needs a whole number from " + std::to_string(s.min) + " to " +
           std::to_string(s.max);
}

} // namespace

const std::array<SettingInfo, SettingCount>& Settings::Table() {
    return kTable;
}

const SettingInfo* Settings::Find(std::string_view name) {
    for (const SettingInfo& s : kTable)
        if (s.name == name) return &s;
    return nullptr;
}

// Music and effects are answered first because they have no saved entry in the table and would
// otherwise end at 0. A key's default is stored as a name and turned into its code here; an
// unknown name gives None.
int Settings::Default(SettingId id) {
    if (id == SettingId::Music || id == SettingId::Effects) return 1;
    const SettingInfo& s = Info(id);
    if (s.savedNumber) return s.savedNumber->def;
    if (s.savedKey) return static_cast<int>(engine::KeyFromName(s.savedKey->def).value_or(KeyCode::None));
    return 0;
}

// Reads nothing itself: the next Get or Set loads the save again, and the raised revision makes an
// open settings pop-up ask for the values.
void Settings::Reset() {
    loaded_ = false;
    ++revision_;
}

// Every value starts from its default and is replaced only by a saved one that passes its check,
// so values_ is complete even with a damaged save. Rejected names are gathered into a single
// warning.
void Settings::Load() {
    loaded_ = true;
    ++revision_;
    std::string damaged;
    auto mark = [&damaged](std::string_view name) {
        damaged += (damaged.empty() ? "" : ", ") + std::string(name);
    };
    for (const SettingInfo& s : kTable) {
        int& v = values_[static_cast<std::size_t>(s.id)];
        v = Default(s.id);
        if (s.savedNumber) {
            const int read = SavedKeys::Read(*s.savedNumber);
            if (read >= s.min && read <= s.max)
                v = read;
            else
                mark(s.name);
        } else if (s.savedKey) {
            const auto key = engine::KeyFromName(SavedKeys::Read(*s.savedKey));
            // A reserved key in the save is treated like an unreadable name, so the limits of
            // CheckKey hold for loaded keys too.
            if (key && !Reserved(*key))
                v = static_cast<int>(*key);
            else
                mark(s.name);
        }
    }
    // Two actions on one key: the whole map goes back to its defaults rather than guess which one.
    bool shared = false;
    // Compares each pair once. This runs after the single checks because a fallback can cause a
    // clash itself: if jump's name is unreadable and slide was saved on jump's default key, both
    // now hold that key and all six are reset.
    for (std::size_t i = 0; i < kKeyActions.size(); ++i)
        for (std::size_t j = i + 1; j < kKeyActions.size(); ++j)
            shared = shared || values_[static_cast<std::size_t>(kKeyActions[i])] ==
                                   values_[static_cast<std::size_t>(kKeyActions[j])];
    if (shared) {
        for (SettingId a : kKeyActions)
            values_[static_cast<std::size_t>(a)] = Default(a);
        mark("the key map (two actions on one key)");
    }
    // Said, and left in the save as it is: only a change by the player writes the key again.
    if (!damaged.empty())
        engine::Log::Warning("Settings: damaged or out of range in the save, read as the defaults: " +
                             damaged);
    ApplyDisplay();
}

int Settings::Get(SettingId id) {
    // The two switches bypass values_ because the sound code stores these keys as well; a
    // remembered copy could be out of date.
    if (id == SettingId::Music) return SwitchOn(SavedKeys::MusicActive) ? 1 : 0;
    if (id == SettingId::Effects) return SwitchOn(SavedKeys::SounActive) ? 1 : 0;
    if (!loaded_) Load();
    return values_[static_cast<std::size_t>(id)];
}

// Returns an empty string when the key may be used, otherwise the reason. The setting's own key
// does not count as taken, so choosing it again passes unless it is reserved.
std::string Settings::CheckKey(SettingId id, KeyCode key) {
    const SettingInfo& s = Info(id);
    if (Reserved(key))
        return std::string(s.name) + ": " + engine::KeyName(key) +
               " keeps its own meaning (back, fullscreen, screenshot, steering, powers)";
    for (SettingId other : kKeyActions)
        if (other != id && Get(other) == static_cast<int>(key))
            return std::string(s.name) + ": " + engine::KeyName(key) + " is already " +
                   std::string(Info(other).name);
    return {};
}

// Returns an empty string on success; on a refusal the reason comes back and nothing is stored.
// The limits are inclusive.
std::string Settings::Set(SettingId id, int value) {
    if (id < SettingId::Music || id >= SettingId::Count) return "no such setting";
    const SettingInfo& s = Info(id);
    // Must come before Store, whose ApplyDisplay reads both display values from values_ even when
    // only one of them changed.
    if (!loaded_) Load();
    if (s.kind == SettingKind::Key) {
        // Checked before the cast, so that CheckKey is handed only codes from 1 to kKeyMax.
        if (value < s.min || value > s.max) return std::string(s.name) + " needs a key";
        if (std::string why = CheckKey(id, static_cast<KeyCode>(value)); !why.empty()) return why;
    } else if (value < s.min || value > s.max) {
        return s.kind == SettingKind::Switch ? std::string(s.name) + " needs on or off" : RangeError(s);
    }
    Store(id, value);
    return {};
}

// Does no checking of its own and relies on Set for that. The revision goes up even when the value
// is the same as before.
void Settings::Store(SettingId id, int value) {
    ++revision_;
    if (id == SettingId::Music || id == SettingId::Effects) {
        WriteSwitch(id, value != 0);
        return;
    }
    values_[static_cast<std::size_t>(id)] = value;
    const SettingInfo& s = Info(id);
    if (s.savedNumber) SavedKeys::Write(*s.savedNumber, value);
    // Keys are saved by name, not by number, and Load turns the name back into a code.
    if (s.savedKey) SavedKeys::Write(*s.savedKey, engine::KeyName(static_cast<KeyCode>(value)));
    // Has to follow the write above: ApplyDisplay looks for the key in the save, and on the first
    // change it would not be there yet.
    if (id == SettingId::RenderScale || id == SettingId::Fullscreen) ApplyDisplay();
}

// Returns the same kind of answer as Set: empty on success, otherwise a message that quotes the
// rejected text or lists the known names. The words are compared exactly, so "ON" is refused.
std::string Settings::SetFromText(std::string_view name, std::string_view text) {
    const SettingInfo* s = Find(name);
    if (!s) {
        std::string known;
        for (const SettingInfo& i : kTable)
            known += (known.empty() ? "" : ", ") + std::string(i.name);
        return "unknown setting \"" + std::string(name) + "\" (known: " + known + ")";
    }
    int value = 0;
    switch (s->kind) {
    case SettingKind::Switch:
        if (text == "on" || text == "true" || text == "1")
            value = 1;
        else if (text == "off" || text == "false" || text == "0")
            value = 0;
        else
            return std::string(s->name) + " needs on or off (true/false, 1/0), not \"" + std::string(text) +
                   "\"";
        break;
    case SettingKind::Number: {
        // The whole text must be the number: "80" passes, while "80%", " 80", "+80" and an empty
        // text are refused. The range is tested here too, so that the message can quote the text.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < s->min || value > s->max)
            return RangeError(*s) + ", not \"" + std::string(text) + "\"";
        break;
    }
    case SettingKind::Key: {
        const auto key = engine::KeyFromName(text);
        if (!key)
            return std::string(s->name) + " needs a key name such as W, Space or F5, not \"" +
                   std::string(text) + "\"";
        // Only the name is resolved here; whether the key is reserved or taken is decided by Set.
        value = static_cast<int>(*key);
        break;
    }
    }
    return Set(s->id, value);
}

bool Settings::Commit() {
    return engine::Preferences::Instance().Save();
}

// Switches and numbers come out in a form SetFromText accepts, so a number has no percent sign,
// unlike in the pop-up.
std::string Settings::Text(SettingId id) {
    const SettingInfo& s = Info(id);
    const int v = Get(id);
    switch (s.kind) {
    case SettingKind::Switch:
        return v ? "on" : "off";
    case SettingKind::Key:
        return engine::KeyName(static_cast<KeyCode>(v));
    case SettingKind::Number:
        break;
    }
    return std::to_string(v);
}

// Switches become booleans, numbers stay integers and keys become names. nlohmann::json sorts
// object members by name, so the output does not follow the table's order.
nlohmann::json Settings::ToJson() {
    nlohmann::json j = nlohmann::json::object();
    for (const SettingInfo& s : kTable) {
        const int v = Get(s.id);
        const std::string name(s.name);
        switch (s.kind) {
        case SettingKind::Switch:
            j[name] = v != 0;
            break;
        case SettingKind::Number:
            j[name] = v;
            break;
        case SettingKind::Key:
            j[name] = engine::KeyName(static_cast<KeyCode>(v));
            break;
        }
    }
    return j;
}

// Only what the player chose becomes a request: until then the window keeps its own settings
// (content/Settings/Window.json).
void Settings::ApplyDisplay() {
    engine::DisplayRequest& r = engine::Screen::request();
    auto& store = engine::Preferences::Instance();
    // The save only decides whether a request is made; the number comes from values_, so a damaged
    // entry requests the default. A scale of 75 becomes 0.75.
    if (store.HasKey(SavedKeys::SetRenderScale.name))
        r.renderScale = static_cast<float>(values_[static_cast<std::size_t>(SettingId::RenderScale)]) * 0.01f;
    if (store.HasKey(SavedKeys::SetFullscreen.name))
        r.fullScreen = values_[static_cast<std::size_t>(SettingId::Fullscreen)];
}
