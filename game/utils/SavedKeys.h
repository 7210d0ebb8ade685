#pragma once
// Every key the game saves, with its store, type and default: the one place where key texts live.
//
//   Record     an IntEnc record under a scrambled key (IntEnc::SerializeStr / DeSerializeFromStr)
//   Scrambled  through SPlayerPrefs
//   Plain      straight to engine::Preferences
//
// A key written one way cannot be read another way. Families ("ri_type" + k) append the index in
// decimal without padding, or a name. The default is what a read of an absent key gives; keys marked
// "write only" are never read by the game (their default is 0 for tools).
// Writes stay pending until an owner saves engine::Preferences::Instance().
#include "game/anticheat/IntEnc.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class KeyStore { Record, Scrambled, Plain };

template <class T> struct SavedKey {
    std::string name;
    KeyStore store;
    T def;
};
using IntKey = SavedKey<int32_t>;
using FloatKey = SavedKey<float>;
using StringKey = SavedKey<std::string>; // plain only: UTF-8 text

// An IntEnc record: its store is always Record.
struct RecordKey {
    std::string name;
    int32_t def;
};

// A scrambled float with no default: reads give nothing when absent or unparsable.
struct ScrambledFloatKey {
    std::string name;
};

// A family of keys: prefix followed by an index or a name.
template <class Key> struct KeyFamily {
    std::string_view prefix;
    Key Make(std::string name) const;
    Key operator()(int index) const { return Make(std::string(prefix) + std::to_string(index)); }
    Key operator()(std::string_view suffix) const { return Make(std::string(prefix) + std::string(suffix)); }
    KeyStore store;
    decltype(Key::def) def;
};
template <class Key> Key KeyFamily<Key>::Make(std::string name) const {
    return Key{std::move(name), store, def};
}

// A family of protected records: prefix followed by an index.
struct RecordFamily {
    std::string_view prefix;
    int32_t def;
    RecordKey operator()(int index) const { return {std::string(prefix) + std::to_string(index), def}; }
};

struct ScrambledFloatFamily {
    std::string_view prefix;
    ScrambledFloatKey operator()(int index) const { return {std::string(prefix) + std::to_string(index)}; }
};

namespace SavedKeys {

// Totals and level (protected records).
inline const RecordKey PlayerSouls{"Player_Souls", 0};
inline const RecordKey PlayerGems{"Player_Gems", 0};
inline const RecordKey PlayerLevel{"Player_Level", 1}; // a stored 0 is read as 1 by its owner

// Stored challenge (scrambled).
inline const IntKey ChallengeSaved{"challengeSaved", KeyStore::Scrambled, 0};
inline const IntKey ChallengeDiff{"challengeDiff", KeyStore::Scrambled, 0};
inline const IntKey RiSize{"ri_Size", KeyStore::Scrambled, 0};
inline constexpr KeyFamily<IntKey> RiType{"ri_type", KeyStore::Scrambled, 0};
inline constexpr KeyFamily<IntKey> RiPower{"ri_power", KeyStore::Scrambled, 0};
inline constexpr KeyFamily<IntKey> RiValue{"ri_value", KeyStore::Scrambled, 0};
inline constexpr KeyFamily<IntKey> RiListID{"ri_listID", KeyStore::Scrambled, 0};
inline constexpr ScrambledFloatFamily RiCounter{"ri_counter"};
inline constexpr ScrambledFloatFamily RiLimmit{"ri_limmit"};
inline constexpr ScrambledFloatFamily RiGlobTmp{"ri_globTmp"};
inline constexpr KeyFamily<IntKey> RiCompleted{"ri_completed", KeyStore::Scrambled, 0};
inline constexpr KeyFamily<IntKey> RiIsPerSession{"ri_isperSession", KeyStore::Scrambled, 0};
inline constexpr KeyFamily<IntKey> RiSubID{"ri_subID", KeyStore::Scrambled, 0};
inline constexpr KeyFamily<IntKey> RiSubValue{"ri_subValue", KeyStore::Scrambled, 0};

// Social like (scrambled).
inline const IntKey TryFB{"TryFB", KeyStore::Scrambled, 0};
inline const IntKey FaceBookLiked{"FaceBookLiked", KeyStore::Scrambled, 0};

// Lifetime sums and per-frame hand-overs.
inline const IntKey GlobalScore{"Global Score", KeyStore::Plain, 0};
inline const IntKey GlobalDistance{"Global Distance", KeyStore::Plain, 0};
inline const IntKey ObjSoulShards{"Obj SoulShards", KeyStore::Plain, 0};
inline const IntKey ObjBoostSpent{"Obj BoostSpent", KeyStore::Plain, 0};

// Level objectives (write only).
inline constexpr KeyFamily<IntKey> Obj{"Obj_", KeyStore::Plain, 0}; // Obj(1) .. Obj(3)
inline const IntKey ObjScore{"Obj Score", KeyStore::Plain, 0};
inline const IntKey ObjDistance{"Obj Distance", KeyStore::Plain, 0};
inline const IntKey ObjSouls{"Obj Souls", KeyStore::Plain, 0};
inline const IntKey ObjReachedMagma{"Obj Reached Magma", KeyStore::Plain, 0};
inline const IntKey ObjMagmaRitual{"Obj MagmaRitual", KeyStore::Plain, 0};
inline const IntKey ObjRunWithBoughtCharacter{"Obj RunWithBoughtCharacter", KeyStore::Plain, 0};
inline const FloatKey ObjForm{"Obj Form", KeyStore::Plain, 0.0f};

// Challenge skip state and task history.
inline constexpr KeyFamily<IntKey> IsSkip{"isSkip", KeyStore::Plain, 0}; // IsSkip(0) .. IsSkip(2)
inline const IntKey PrevTasks{"prevTasks", KeyStore::Plain, 0};
inline constexpr KeyFamily<IntKey> PrevTaskTt{"prevTask_tt", KeyStore::Plain, 0};
inline constexpr KeyFamily<IntKey> PrevTaskSt{"prevTask_st", KeyStore::Plain, 0};
inline constexpr KeyFamily<IntKey> PrevTaskPs{"prevTask_ps", KeyStore::Plain, 0};
inline const IntKey GemBoosterPOPAfter{"GemBoosterPOP_after", KeyStore::Plain, 0};
inline const IntKey GemBoosterPOP{"GemBoosterPOP", KeyStore::Plain, 0};

// Tutorial, sessions, intro, services.
inline constexpr KeyFamily<IntKey> Tut{"Tut_", KeyStore::Plain, 0}; // Tut(1) .. Tut(3)
inline const IntKey SessionCount{"SessionCount", KeyStore::Plain, 0};
inline const IntKey SessionStart{"SessionStart", KeyStore::Plain, 0};
inline const IntKey LateGPC{"LateGPC", KeyStore::Plain, 0};
inline const IntKey GCConnected{"GC_connected", KeyStore::Plain, 0};
inline const IntKey InroDone{"InroDone", KeyStore::Plain, 0};
inline const IntKey IntroSuperDone{"IntroSuperDone", KeyStore::Plain, 0};

// Characters.
inline const IntKey LastCharacter{"lastCharacter", KeyStore::Plain, 0};
inline constexpr KeyFamily<IntKey> Char{"Char_", KeyStore::Plain, 0}; // Char(roster name)
inline const IntKey GALevelRun{"GA_LevelRun", KeyStore::Plain, 0};    // write only

// Carry-over of the earlier plain totals.
inline const IntKey KarnelSd{"KarnelSd", KeyStore::Plain, 0};
inline const IntKey GlobalSouls{"Global Souls", KeyStore::Plain, 0};
inline const IntKey GlobalGems{"Global Gems", KeyStore::Plain, 0};
inline const IntKey Lvl{"lvl", KeyStore::Plain, 0};

// Sound switches.
inline const IntKey FirstStart{"FirstStart", KeyStore::Plain, 0};
inline const IntKey SounActive{"SounActive", KeyStore::Plain, 0};
inline const IntKey MusicActive{"MusicActive", KeyStore::Plain, 0};

// Player settings (plain; owner game/settings/Settings). A value out of its range, of another type or
// naming no key reads as the default; the on/off switches of sound and music stay the two keys above.
inline const IntKey SetMusicVolume{"Set_MusicVolume", KeyStore::Plain, 100};
inline const IntKey SetEffectsVolume{"Set_EffectsVolume", KeyStore::Plain, 100};
inline const IntKey SetSwipeSensitivity{"Set_SwipeSensitivity", KeyStore::Plain, 100};
inline const IntKey SetTiltSensitivity{"Set_TiltSensitivity", KeyStore::Plain, 100};
inline const IntKey SetTiltDeadZone{"Set_TiltDeadZone", KeyStore::Plain, 0};
inline const IntKey SetKeyboardMode{"Set_KeyboardMode", KeyStore::Plain, 0};
inline const StringKey SetKeyJump{"Set_KeyJump", KeyStore::Plain, "W"};
inline const StringKey SetKeySlide{"Set_KeySlide", KeyStore::Plain, "S"};
inline const StringKey SetKeyLeft{"Set_KeyLeft", KeyStore::Plain, "Q"};
inline const StringKey SetKeyRight{"Set_KeyRight", KeyStore::Plain, "E"};
inline const StringKey SetKeyMorph{"Set_KeyMorph", KeyStore::Plain, "C"};
inline const StringKey SetKeyPause{"Set_KeyPause", KeyStore::Plain, "P"};
inline const IntKey SetLeftHanded{"Set_LeftHanded", KeyStore::Plain, 0};
inline const IntKey SetCameraShake{"Set_CameraShake", KeyStore::Plain, 1};
inline const IntKey SetSlowMotionEffect{"Set_SlowMotionEffect", KeyStore::Plain, 1};
inline const IntKey SetReducedFlashing{"Set_ReducedFlashing", KeyStore::Plain, 0};
inline const IntKey SetColourSafePalette{"Set_ColourSafePalette", KeyStore::Plain, 0};
inline const IntKey SetHudTextSize{"Set_HudTextSize", KeyStore::Plain, 100};
inline const IntKey SetHighContrastHud{"Set_HighContrastHud", KeyStore::Plain, 0};
inline const IntKey SetRenderScale{"Set_RenderScale", KeyStore::Plain, 100};
inline const IntKey SetFullscreen{"Set_Fullscreen", KeyStore::Plain, 0};

// Advertising, analytics, cross-promotion.
inline const IntKey LifetimeInterstitials{"LifetimeInterstitials", KeyStore::Plain, 0};
inline const IntKey KqoisInstalled{"kqoisInstalled", KeyStore::Plain, 0};
inline const IntKey CountryTest{"CountryTest", KeyStore::Plain, 0};           // write only
inline constexpr KeyFamily<IntKey> PromoCollected{"cp", KeyStore::Plain, 0};  // + package id
inline constexpr KeyFamily<IntKey> PromoStoreOpened{"i", KeyStore::Plain, 0}; // + package id
inline constexpr KeyFamily<IntKey> PromoInstalled{"", KeyStore::Plain, 0};    // the package id itself
inline constexpr KeyFamily<IntKey> PromoKidsOpened{"", KeyStore::Plain, 0};   // the title's name; write only
inline const IntKey Ch17{"Ch_17", KeyStore::Plain, 0};                        // write only
inline const IntKey Ch18{"Ch_18", KeyStore::Plain, 0};                        // write only
inline const IntKey ShowPromoKidsTimes{"ShowPromoKidsTimes", KeyStore::Plain, 0};
inline const IntKey PromoFO{"promoFO", KeyStore::Plain, 0};

// Local game service (owner game/services/gameservice). Leaderboard ranks 0 (best) to 4 as protected
// records, 0 for an empty rank; achievements by number 1 to 11, 1 once unlocked.
inline constexpr RecordFamily GSBoardScore{"GS_Board_Score_", 0};
inline constexpr RecordFamily GSBoardDistance{"GS_Board_Distance_", 0};
inline constexpr KeyFamily<IntKey> GSAchievement{"GS_Ach_", KeyStore::Scrambled, 0};
inline const IntKey GSRunsPosted{"GS_RunsPosted", KeyStore::Plain, 0};

// Reads and writes through the key's own store.
int32_t Read(const IntKey& key);
void Write(const IntKey& key, int32_t value);
float Read(const FloatKey& key);
void Write(const FloatKey& key, float value);
std::string Read(const StringKey& key);
void Write(const StringKey& key, const std::string& value);
IntEnc Read(const RecordKey& key);
void Write(const RecordKey& key, const IntEnc& value);
std::optional<float> Read(const ScrambledFloatKey& key);
void Write(const ScrambledFloatKey& key, float value);

// The fixed (non-family) keys with their stores, for checks that keys stay distinct.
struct KeyInfo {
    std::string_view name;
    KeyStore store;
};
std::vector<KeyInfo> FixedKeys();

} // namespace SavedKeys
