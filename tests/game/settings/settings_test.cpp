// The player's settings: saved under their own keys and read back, damaged values read as their
// defaults, the command line's form checked before anything is written.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/KeyNames.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsFileFormat.h"
#include "game/core/GameState.h"
#include "game/settings/Settings.h"
#include "game/utils/SavedKeys.h"

using engine::KeyCode;

namespace {

// Checks how settings get into the save and out of it again. Each test starts with an empty
// in-memory store, and Settings holds on to what it has loaded, so a value put straight into the
// store counts only after Reload. Some tests go through Set or SetFromText and look at the stored
// keys; others plant stored values, reload and ask Settings what it makes of them. The window's
// request is a third piece of shared state, filled by the display settings and cleared after each
// test.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr);
        ResetGameState();
    }
    void TearDown() override {
        engine::Preferences::Install(nullptr);
        ResetGameState();
        engine::Screen::request() = {};
        engine::Log::SetEcho(true);
    }
    static engine::MemoryPreferences& Store() {
        // The cast is unchecked and holds only while the installed store is a MemoryPreferences,
        // as it is after Install(nullptr).
        return static_cast<engine::MemoryPreferences&>(engine::Preferences::Instance());
    }
    // What a fresh start of the game reads from the save.
    static void Reload() { Settings::Reset(); }
};

// A valid value other than the default, for every setting.
int OtherValue(const SettingInfo& s) {
    switch (s.kind) {
    case SettingKind::Switch:
        return 1 - Settings::Default(s.id);
    case SettingKind::Number:
        // Takes the top of the range unless that is the default: the music volume defaults to its
        // maximum 100 and gets 0, while the text size defaults to 100 and gets 150.
        return Settings::Default(s.id) == s.max ? s.min : s.max;
    case SettingKind::Key:
        // Keys have no useful range to pick from, so they leave this switch and are chosen by hand
        // below.
        break;
    }
    // Keys no other action has and none kept for something else.
    switch (s.id) {
    case SettingId::KeyJump:
        return static_cast<int>(KeyCode::Space);
    case SettingId::KeySlide:
        return static_cast<int>(KeyCode::DownArrow);
    case SettingId::KeyLeft:
        return static_cast<int>(KeyCode::J);
    case SettingId::KeyRight:
        return static_cast<int>(KeyCode::L);
    case SettingId::KeyMorph:
        return static_cast<int>(KeyCode::LeftShift);
    default:
        // This is the pause key's value. Another key setting without its own case would get F5
        // too, and two actions cannot share a key.
        return static_cast<int>(KeyCode::F5);
    }
}

TEST_F(SettingsTest, EverySettingIsSavedAndReadBack) {
    for (const SettingInfo& s : Settings::Table()) {
        SCOPED_TRACE(std::string(s.name));
        const int v = OtherValue(s);
        // Guards the helper: if it returned the default, the read-back below would pass even when
        // nothing had been saved.
        ASSERT_NE(v, Settings::Default(s.id));
        ASSERT_EQ(Settings::Set(s.id, v), "");
        EXPECT_EQ(Settings::Get(s.id), v);
    }
    // Drops the loaded values, so the second loop can be answered only from the store.
    Reload();
    for (const SettingInfo& s : Settings::Table()) {
        SCOPED_TRACE(std::string(s.name));
        EXPECT_EQ(Settings::Get(s.id), OtherValue(s)) << "read back from the save";
    }
    // Keys are saved by name, so a save stays readable if the key list grows.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::SetKeyJump), "Space");
    // The sound switches are the sound manager's own keys.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::MusicActive), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::SounActive), 0);
}

// The save file of a player who changed every setting, byte for byte as the game writes it: saves
// already on players' machines must read the same, and the game must keep writing this form.
constexpr std::string_view kEverySettingChanged = R"({"checksum":"fnv1a64:47a6c6ccc818b016","entries":[
{"i":1,"k":"FirstStart"},
{"i":0,"k":"MusicActive"},
{"i":0,"k":"Set_CameraShake"},
{"i":1,"k":"Set_ColourSafePalette"},
{"i":0,"k":"Set_EffectsVolume"},
{"i":1,"k":"Set_Fullscreen"},
{"i":1,"k":"Set_HighContrastHud"},
{"i":150,"k":"Set_HudTextSize"},
{"k":"Set_KeyJump","s":"Space"},
{"k":"Set_KeyLeft","s":"J"},
{"k":"Set_KeyMorph","s":"LeftShift"},
{"k":"Set_KeyPause","s":"F5"},
{"k":"Set_KeyRight","s":"L"},
{"k":"Set_KeySlide","s":"DownArrow"},
{"i":1,"k":"Set_KeyboardMode"},
{"i":1,"k":"Set_LeftHanded"},
{"i":0,"k":"Set_MusicVolume"},
{"i":1,"k":"Set_ReducedFlashing"},
{"i":25,"k":"Set_RenderScale"},
{"i":0,"k":"Set_SlowMotionEffect"},
{"i":200,"k":"Set_SwipeSensitivity"},
{"i":30,"k":"Set_TiltDeadZone"},
{"i":200,"k":"Set_TiltSensitivity"},
{"i":0,"k":"SounActive"}
],"format":"veldaro-prefs","version":1}
)";

TEST_F(SettingsTest, TheSaveFileOfEverySettingKeepsItsForm) {
    for (const SettingInfo& s : Settings::Table())
        ASSERT_EQ(Settings::Set(s.id, OtherValue(s)), "") << s.name;
    // An exact comparison, so a change in a key's name, its order or its form fails. FirstStart is
    // in the text although no setting has that name; storing a sound switch writes it as well.
    EXPECT_EQ(engine::EncodePrefsFile(Store().Values()), kEverySettingChanged);

    const engine::PrefsDecodeResult saved = engine::DecodePrefsFile(kEverySettingChanged);
    // Must hold before the values are dereferenced in the next step.
    ASSERT_TRUE(saved.values) << saved.error;
    // Replaces the store filled by the Set calls with the decoded one. Together with the reload
    // this leaves the file's text as the only source of the values checked.
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>(*saved.values));
    Reload();
    for (const SettingInfo& s : Settings::Table())
        EXPECT_EQ(Settings::Get(s.id), OtherValue(s)) << s.name << " read from that file";
}

TEST_F(SettingsTest, AFreshSaveGivesTheDefaults) {
    const nlohmann::json j = Settings::ToJson();
    EXPECT_EQ(j["music"], true) << "the first start switches music on";
    EXPECT_EQ(j["effects"], true);
    EXPECT_EQ(j["musicVolume"], 100);
    EXPECT_EQ(j["swipeSensitivity"], 100);
    EXPECT_EQ(j["tiltDeadZone"], 0);
    EXPECT_EQ(j["keyJump"], "W");
    EXPECT_EQ(j["keyPause"], "P");
    EXPECT_EQ(j["cameraShake"], true);
    EXPECT_EQ(j["hudTextSize"], 100);
    EXPECT_EQ(j["renderScale"], 100);
    // One entry for each setting: one left out of the JSON would make the count too small.
    EXPECT_EQ(j.size(), static_cast<std::size_t>(SettingCount));
    // Checked last so that it covers the reading done by ToJson above. A written default would
    // look like a choice of the player's.
    EXPECT_TRUE(Store().Values().empty()) << "reading writes nothing";
}

TEST_F(SettingsTest, ADamagedSettingReadsAsItsDefaultAndStaysInTheSave) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and Store() is
        // static.
        void (*damage)();
        SettingId id;
    };
    const Case cases[] = {
        {"volume above its range", [] { Store().SetInt("Set_MusicVolume", 250); }, SettingId::MusicVolume},
        {"negative text size", [] { Store().SetInt("Set_HudTextSize", -5); }, SettingId::HudTextSize},
        {"a switch stored as 7", [] { Store().SetInt("Set_CameraShake", 7); }, SettingId::CameraShake},
        {"a float where an int belongs", [] { Store().SetFloat("Set_RenderScale", 50.0f); },
         SettingId::RenderScale},
        {"text where an int belongs", [] { Store().SetString("Set_TiltDeadZone", u"10"); },
         SettingId::TiltDeadZone},
        {"a key that does not exist", [] { Store().SetString("Set_KeyJump", u"Banana"); },
         SettingId::KeyJump},
        {"a key stored as a number", [] { Store().SetInt("Set_KeyMorph", 12); }, SettingId::KeyMorph},
        {"the back key as the pause key", [] { Store().SetString("Set_KeyPause", u"Escape"); },
         SettingId::KeyPause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so the damage of the one before cannot affect this one.
        engine::Preferences::Install(nullptr);
        c.damage();
        // Copied after the damage and before the reload, so that any repair made while reading
        // would show as a difference.
        const engine::PreferenceMap before = Store().Values();
        Reload();
        // Stored values of the wrong type are not converted: the float 50 reads as the default
        // scale 100, and the text "10" as the default dead zone 0.
        EXPECT_EQ(Settings::Get(c.id), Settings::Default(c.id));
        EXPECT_EQ(Store().Values(), before) << "the damaged value is not overwritten by reading it";
    }
}

TEST_F(SettingsTest, AKeyMapWithTwoActionsOnOneKeyReadsAsTheDefaultMap) {
    Store().SetString("Set_KeyJump", u"Space");
    Store().SetString("Set_KeySlide", u"Space");
    Store().SetString("Set_KeyMorph", u"M"); // fine on its own, but the map as a whole is damaged
    Reload();
    EXPECT_EQ(Settings::Key(SettingId::KeyJump), KeyCode::W);
    EXPECT_EQ(Settings::Key(SettingId::KeySlide), KeyCode::S);
    // M is given up as well. Resetting only the two clashing keys could cause a new clash, for
    // example if another action had been moved to W.
    EXPECT_EQ(Settings::Key(SettingId::KeyMorph), KeyCode::C);
}

TEST_F(SettingsTest, TheCommandLinesFormIsCheckedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* value;
        const char* saysPart; // a part of the message
    };
    // The cases sit close to the rules: 101 and -1 are one step outside the range, and "5x" shows
    // that the whole text must be a number, not just its beginning.
    const Case bad[] = {
        {"volume", "50", "unknown setting"},
        {"musicVolume", "101", "from 0 to 100"},
        {"musicVolume", "-1", "from 0 to 100"},
        {"musicVolume", "5x", "from 0 to 100"},
        {"musicVolume", "", "from 0 to 100"},
        {"hudTextSize", "99", "from 100 to 150"},
        {"renderScale", "0.5", "from 25 to 100"},
        {"cameraShake", "maybe", "on or off"},
        {"keyJump", "Banana", "key name"},
        {"keyJump", "S", "already keySlide"},
        {"keyPause", "Escape", "keeps its own meaning"},
        {"keyLeft", "LeftArrow", "keeps its own meaning"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        const std::string why = Settings::SetFromText(c.name, c.value);
        EXPECT_NE(why.find(c.saysPart), std::string::npos) << why;
        // The store is shared by all the cases, so a single refused value that was written would
        // fail from there on.
        EXPECT_TRUE(Store().Values().empty()) << "nothing written";
    }
    struct Good {
        const char* name;
        const char* value;
        SettingId id;
        int expect;
    };
    const Good good[] = {
        {"musicVolume", "0", SettingId::MusicVolume, 0},
        {"cameraShake", "off", SettingId::CameraShake, 0},
        {"leftHanded", "true", SettingId::LeftHanded, 1},
        {"keyJump", "space", SettingId::KeyJump, static_cast<int>(KeyCode::Space)},
        {"keySlide", "W", SettingId::KeySlide, static_cast<int>(KeyCode::W)}, // W is free again
    };
    // The order of the list matters, since the values build up in one store: the jump moves to
    // Space first, and only then can the slide take W. The lower-case "space" is accepted as a key
    // name.
    for (const Good& g : good) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(Settings::SetFromText(g.name, g.value), "");
        EXPECT_EQ(Settings::Get(g.id), g.expect);
    }
}

TEST_F(SettingsTest, ASwitchSetBeforeTheFirstStartIsNotTurnedBackOnByIt) {
    // One switch is set, yet three keys are stored. Without FirstStart the first start would turn
    // the music on again, and with FirstStart alone the effects would never get their first-start
    // value.
    ASSERT_EQ(Settings::SetFromText("music", "off"), "");
    // The sound manager's first start stores both switches as on unless FirstStart is 1.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::FirstStart), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::MusicActive), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::SounActive), 1) << "the other switch keeps its first-start value";
}

TEST_F(SettingsTest, DisplaySettingsThePlayerChoseBecomeTheWindowsRequest) {
    Reload();
    // Reload only forgets; the first Get is what loads the settings and passes on the chosen
    // display values.
    EXPECT_EQ(Settings::Get(SettingId::RenderScale), 100); // loads
    // 0 and -1 are the values for "nothing asked", which is different from asking for 100 percent
    // or for a window.
    EXPECT_EQ(engine::Screen::request().renderScale, 0) << "unchosen: the window keeps its own settings";
    EXPECT_EQ(engine::Screen::request().fullScreen, -1);
    ASSERT_EQ(Settings::Set(SettingId::RenderScale, 50), "");
    ASSERT_EQ(Settings::Set(SettingId::Fullscreen, 1), "");
    // The setting is in percent, the request a factor: 50 becomes 0.5.
    EXPECT_FLOAT_EQ(engine::Screen::request().renderScale, 0.5f);
    EXPECT_EQ(engine::Screen::request().fullScreen, 1);
    // Emptied so that the values checked below can only come from loading the save again.
    engine::Screen::request() = {};
    Reload();
    // Called for its loading; the returned value is not needed.
    Settings::Get(SettingId::Fullscreen);
    EXPECT_FLOAT_EQ(engine::Screen::request().renderScale, 0.5f) << "the next start asks again";
    EXPECT_EQ(engine::Screen::request().fullScreen, 1);
}

TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
    // Starts at 1 because 0 is not a key to be named. From there on no key may be called "None", a
    // word KeyFromName refuses.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const std::string name = engine::KeyName(static_cast<KeyCode>(k));
        SCOPED_TRACE(name);
        EXPECT_NE(name, "None");
        // This also shows that no two keys share a name, since one name can read back as only one
        // of them.
        EXPECT_EQ(engine::KeyFromName(name), static_cast<KeyCode>(k));
    }
    // Case does not matter, and a digit alone means the key in the number row.
    EXPECT_EQ(engine::KeyFromName("f11"), KeyCode::F11);
    EXPECT_EQ(engine::KeyFromName("7"), KeyCode::Alpha7);
    EXPECT_FALSE(engine::KeyFromName("None"));
    EXPECT_FALSE(engine::KeyFromName(""));
}

} // namespace
