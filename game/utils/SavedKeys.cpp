/*
 * Reads and writes saved values through typed key descriptors. The key's type picks the overload,
 * and for int and float keys its store field then picks between SPlayerPrefs and
 * engine::Preferences. Strings go to the plain store, records through IntEnc's own string form,
 * and scrambled floats to SPlayerPrefs. Reads give the key's default when nothing usable is
 * stored, except for scrambled floats, which give an empty optional. Nothing here flushes the
 * store.
 */
#include "game/utils/SavedKeys.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/text/Utf.h"

#include "game/utils/SPlayerPrefs.h"
#include <set>

namespace SavedKeys {

// Must choose the store by the same test as Write. The two stores keep an entry under different
// names, so changing a key's store makes its earlier value read as the default.
int32_t Read(const IntKey& key) {
    if (key.store == KeyStore::Scrambled) return SPlayerPrefs::GetInt(key.name, key.def);
    return engine::Preferences::Instance().GetInt(key.name, key.def);
}

void Write(const IntKey& key, int32_t value) {
    if (key.store == KeyStore::Scrambled)
        SPlayerPrefs::SetInt(key.name, value);
    else
        engine::Preferences::Instance().SetInt(key.name, value);
}

float Read(const FloatKey& key) {
    // Uses TryGetFloat because GetFloat would throw on a first run, when nothing is stored yet.
    if (key.store == KeyStore::Scrambled) return SPlayerPrefs::TryGetFloat(key.name).value_or(key.def);
    return engine::Preferences::Instance().GetFloat(key.name, key.def);
}

void Write(const FloatKey& key, float value) {
    if (key.store == KeyStore::Scrambled)
        SPlayerPrefs::SetFloat(key.name, value);
    else
        engine::Preferences::Instance().SetFloat(key.name, value);
}

std::string Read(const StringKey& key) {
    auto& store = engine::Preferences::Instance();
    // Answers an absent key directly, without taking the default through UTF-16 and back.
    if (!store.HasKey(key.name)) return key.def;
    // Another type under the key reads as the default (the store gives it for a mismatch).
    return engine::ToUtf8(store.GetString(key.name, engine::ToUtf16(key.def)));
}
void Write(const StringKey& key, const std::string& value) {
    engine::Preferences::Instance().SetString(key.name, engine::ToUtf16(value));
}

// Has three outcomes: a record that deserializes is moved out, one that is present but fails gives
// a warning and the default, and an absent one gives the default silently. HasKey is also false
// while the scramble settings are missing, so that case adds no warning per record.
IntEnc Read(const RecordKey& key) {
    if (auto read = IntEnc::TryDeSerializeFromStr(key.name)) return std::move(*read);
    if (SPlayerPrefs::HasKey(key.name)) {
        // Said once per key: the record is read every frame by some owners.
        static std::set<std::string> reported;
        // insert().second is true only the first time a name goes in. The set lives as long as the
        // program, so a record that is rewritten and fails again later stays silent.
        if (reported.insert(key.name).second)
            engine::Log::Warning("SavedKeys: the record \"" + key.name +
                                 "\" fails its integrity check; it reads as " + std::to_string(key.def));
    }
    // The default is only returned, not stored: the failing text stays in place until the next
    // Write for this key.
    return IntEnc(key.def);
}
void Write(const RecordKey& key, const IntEnc& value) {
    value.SerializeStr(key.name);
}

// Has no default, so the caller can tell a missing value from a stored 0.
std::optional<float> Read(const ScrambledFloatKey& key) {
    return SPlayerPrefs::TryGetFloat(key.name);
}
void Write(const ScrambledFloatKey& key, float value) {
    SPlayerPrefs::SetFloat(key.name, value);
}

// Builds the list by hand, group by group, so a new fixed key appears in the result only once it
// is added here. The loops run over pointers, which avoids copying each descriptor into the
// initializer list.
std::vector<KeyInfo> FixedKeys() {
    std::vector<KeyInfo> keys;
    for (const RecordKey* k : {&PlayerSouls, &PlayerGems, &PlayerLevel})
        keys.push_back({k->name, KeyStore::Record});
    // Int keys can live in either store, so each one's own store field is passed on, whereas the
    // records above are all tagged Record.
    for (const IntKey* k : {&ChallengeSaved,
                            &ChallengeDiff,
                            &RiSize,
                            &TryFB,
                            &FaceBookLiked,
                            &GlobalScore,
                            &GlobalDistance,
                            &ObjSoulShards,
                            &ObjBoostSpent,
                            &ObjScore,
                            &ObjDistance,
                            &ObjSouls,
                            &ObjReachedMagma,
                            &ObjMagmaRitual,
                            &ObjRunWithBoughtCharacter,
                            &PrevTasks,
                            &GemBoosterPOPAfter,
                            &GemBoosterPOP,
                            &SessionCount,
                            &SessionStart,
                            &LateGPC,
                            &GCConnected,
                            &InroDone,
                            &IntroSuperDone,
                            &LastCharacter,
                            &GALevelRun,
                            &KarnelSd,
                            &GlobalSouls,
                            &GlobalGems,
                            &Lvl,
                            &FirstStart,
                            &SounActive,
                            &MusicActive,
                            &LifetimeInterstitials,
                            &KqoisInstalled,
                            &CountryTest,
                            &Ch17,
                            &Ch18,
                            &ShowPromoKidsTimes,
                            &PromoFO,
                            &GSRunsPosted,
                            &SetMusicVolume,
                            &SetEffectsVolume,
                            &SetSwipeSensitivity,
                            &SetTiltSensitivity,
                            &SetTiltDeadZone,
                            &SetKeyboardMode,
                            &SetLeftHanded,
                            &SetCameraShake,
                            &SetSlowMotionEffect,
                            &SetReducedFlashing,
                            &SetColourSafePalette,
                            &SetHudTextSize,
                            &SetHighContrastHud,
                            &SetRenderScale,
                            &SetFullscreen})
        keys.push_back({k->name, k->store});
    for (const StringKey* k :
         {&SetKeyJump, &SetKeySlide, &SetKeyLeft, &SetKeyRight, &SetKeyMorph, &SetKeyPause})
        keys.push_back({k->name, k->store});
    // Added singly because it is in none of the lists above.
    keys.push_back({ObjForm.name, ObjForm.store});
    return keys;
}

} // namespace SavedKeys
