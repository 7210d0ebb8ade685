/*
 * Turns keys and values into shifted UTF-16 text on the way to engine::Preferences and shifts them
 * back on reading. Numbers travel as text: the number setters format and call SetString, the
 * getters call GetString and parse. Store access goes through Settings(), which loads the settings
 * on first use into one state shared by the whole class. Names are shifted with the same key and
 * pad as values, so an entry is found again only under the settings it was written with.
 */
#include "game/utils/SPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// loaded means a load was tried, ready that it succeeded. Loaded without ready is the remembered
// failure, which keeps later calls from reading the file again.
struct ScrambleSettings {
    bool loaded = false;
    bool ready = false;
    bool refusalLogged = false;
    int32_t key = 0;
    std::array<int32_t, SPlayerPrefs::kPadSize> pad{};
};

ScrambleSettings& State() {
    static ScrambleSettings s;
    return s;
}

std::optional<int32_t> JsonInt32(const nlohmann::json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    // Unsigned values are checked before any signed conversion: 18446744073709551615 read as
    // int64_t would wrap to -1 and pass the range test below. A number written as 3.0 is a float
    // in JSON and is refused above.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

// Reads the settings; returns an error text, empty on success.
std::string LoadSettings(ScrambleSettings& s) {
    auto text = engine::Resources::LoadText(SPlayerPrefs::kSettingsPath);
    if (!text) return "not found";
    auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return "not valid JSON";
    auto key = doc.contains("key") ? JsonInt32(doc["key"]) : std::nullopt;
    if (!key) return "\"key\" is not a 32-bit whole number";
    const auto& pad = doc.contains("pad") ? doc["pad"] : nlohmann::json();
    if (!pad.is_array() || pad.size() != SPlayerPrefs::kPadSize) return "\"pad\" is not a list of 26 numbers";
    for (int i = 0; i < SPlayerPrefs::kPadSize; ++i) {
        auto v = JsonInt32(pad[i]);
        if (!v) return "\"pad\" is not a list of 26 numbers";
        // Entries land in s before the whole list is checked, so a bad later entry leaves the pad
        // half filled; ReloadSettings zeroes it on an error.
        s.pad[i] = *v;
    }
    s.key = *key;
    return {};
}

const ScrambleSettings& Settings() {
    ScrambleSettings& s = State();
    if (!s.loaded) SPlayerPrefs::ReloadSettings();
    return s;
}

std::string StoreKey(const std::string& key) {
    return engine::ToUtf8(SPlayerPrefs::CryptKey(engine::ToUtf16(key)));
}

// Shifts every unit by key + position + pad, all modulo 2^16 (sign = -1 undoes it).
std::u16string Shift(std::u16string_view input, int32_t key, int sign) {
    const auto& pad = SPlayerPrefs::cryptArray();
    std::u16string out(input.size(), u'\0');
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Unsigned arithmetic makes a negative key or pad entry wrap in a defined way, and the
        // mask then gives the result modulo 65536. With key 5, position 2 and pad 10 the offset is
        // 17: unit 65530 becomes 65547, masked to 11, and 11 - 17 masks back to 65530.
        uint32_t offset = static_cast<uint32_t>(key) + static_cast<uint32_t>(i) +
                          static_cast<uint32_t>(pad[i % SPlayerPrefs::kPadSize]);
        uint32_t c = input[i];
        out[i] = static_cast<char16_t>((sign > 0 ? c + offset : c - offset) & 0xFFFFu);
    }
    return out;
}

} // namespace

void SPlayerPrefs::SetInt(const std::string& key, int32_t value) {
    SetString(key, engine::ToUtf16(std::to_string(value)));
}

int32_t SPlayerPrefs::GetInt(const std::string& key, int32_t def) {
    return engine::ParseInt(GetString(key)).value_or(def);
}

void SPlayerPrefs::SetFloat(const std::string& key, float value) {
    SetString(key, engine::ToUtf16(FloatText(value)));
}

// Also throws when the settings failed to load, because GetString then returns empty text.
float SPlayerPrefs::GetFloat(const std::string& key) {
    if (auto v = TryGetFloat(key)) return *v;
    throw ParseFailure("SPlayerPrefs: \"" + key + "\" does not hold a float");
}

std::optional<float> SPlayerPrefs::TryGetFloat(const std::string& key) {
    return engine::ParseFloat(GetString(key));
}

void SPlayerPrefs::SetString(const std::string& key, const std::u16string& value) {
    // The reference stays valid across the load that Settings() may trigger, since a reload
    // assigns into the same static object. That assignment also clears refusalLogged, so a new
    // failed load is reported again.
    ScrambleSettings& s = State();
    if (!Settings().ready) {
        if (!s.refusalLogged)
            engine::Log::Error("SPlayerPrefs: not saving \"" + key +
                               "\" or any other scrambled key: the scramble "
                               "settings are missing, so a write could not be read back");
        s.refusalLogged = true;
        return;
    }
    engine::Preferences::Instance().SetString(StoreKey(key), CryptValue(value));
}

std::u16string SPlayerPrefs::GetString(const std::string& key) {
    if (!Settings().ready) return {};
    const std::string stored = StoreKey(key);
    auto& store = engine::Preferences::Instance();
    if (!store.HasKey(stored)) return {};
    return Decrypt(store.GetString(stored), ScrambleKey());
}

std::u16string SPlayerPrefs::GetString(const std::string& key, const std::u16string& defaultValue) {
    // The default stands in only for an absent key or missing settings; a stored empty text comes
    // back empty.
    return HasKey(key) ? GetString(key) : defaultValue;
}

bool SPlayerPrefs::HasKey(const std::string& key) {
    return Settings().ready && engine::Preferences::Instance().HasKey(StoreKey(key));
}

std::u16string SPlayerPrefs::CryptKey(std::u16string_view text) {
    return Encrypt(text, ScrambleKey());
}
std::u16string SPlayerPrefs::CryptValue(std::u16string_view text) {
    return Encrypt(text, ScrambleKey());
}
std::u16string SPlayerPrefs::Encrypt(std::u16string_view input, int32_t key) {
    return Shift(input, key, +1);
}
std::u16string SPlayerPrefs::Decrypt(std::u16string_view input, int32_t key) {
    return Shift(input, key, -1);
}

const std::array<int32_t, SPlayerPrefs::kPadSize>& SPlayerPrefs::cryptArray() {
    return Settings().pad;
}
int32_t SPlayerPrefs::ScrambleKey() {
    return Settings().key;
}
bool SPlayerPrefs::Ready() {
    return Settings().ready;
}

bool SPlayerPrefs::ReloadSettings() {
    ScrambleSettings& s = State();
    s = ScrambleSettings{};
    // Set before the outcome is known, so that a failed load counts as done and Settings() does
    // not retry on each access.
    s.loaded = true;
    std::string error = LoadSettings(s);
    s.ready = error.empty();
    if (!s.ready) {
        s.key = 0;
        s.pad.fill(0);
        engine::Log::Error(std::string("SPlayerPrefs: scramble settings \"") + kSettingsPath + "\" " + error +
                           "; scrambled keys (totals, level, stored challenge) are neither read nor written");
    }
    return s.ready;
}

void SPlayerPrefs::ForgetSettings() {
    State() = ScrambleSettings{};
}

void SPlayerPrefs::Configure(int32_t key, const std::array<int32_t, kPadSize>& pad) {
    ScrambleSettings& s = State();
    s = ScrambleSettings{};
    // Marking the state as loaded keeps Settings() from replacing these values with the file's.
    s.loaded = s.ready = true;
    s.key = key;
    s.pad = pad;
}

std::string SPlayerPrefs::FloatText(float value) {
    // Spelled out here because std::to_chars would write "nan" and "inf" instead.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Without a format argument std::to_chars picks the shortest text that restores the value,
    // such as "0.1" for 0.1f. The buffer has room for any float in that form.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, ec == std::errc() ? end : buf);
}
