#pragma once
// Class-wide facade that scrambles keys and values before they reach the platform's preference store.
// The totals, the player level and the stored challenge go through it; plain flags and counters go to
// engine::Preferences directly, and the two kinds of key never see each other.
//
// The scramble key and the position pad are read from "Settings/PrefsScramble.json" on first use.
// Without valid settings the facade refuses to write (one error in the log) and reads as if nothing
// were stored: writing with a wrong key would make the player's saved progress unreadable later.
//
// The facade does not flush; callers save engine::Preferences::Instance() at their flush points.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class SPlayerPrefs {
  public:
    static constexpr int kPadSize = 26;
    static constexpr const char* kSettingsPath = "Settings/PrefsScramble.json";

    // Raised by GetFloat when the stored text is absent or not a number.
    struct ParseFailure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static void SetInt(const std::string& key, int32_t value);
    // The stored text as a decimal integer, or `def` when absent, empty or not a whole number ("12a").
    static int32_t GetInt(const std::string& key, int32_t def = 0);
    // Stores the shortest text that reads back as exactly the same float.
    static void SetFloat(const std::string& key, float value);
    // No default: an absent or unparsable value raises ParseFailure. TryGetFloat reports it instead.
    static float GetFloat(const std::string& key);
    static std::optional<float> TryGetFloat(const std::string& key);
    static void SetString(const std::string& key, const std::u16string& value);
    // The unscrambled text, or the empty text when the key is absent.
    static std::u16string GetString(const std::string& key);
    static std::u16string GetString(const std::string& key, const std::u16string& defaultValue);
    static bool HasKey(const std::string& key);

    static std::u16string CryptKey(std::u16string_view text);
    static std::u16string CryptValue(std::u16string_view text);
    // Unit i becomes (c + key + i + cryptArray[i mod 26]) mod 65536; Decrypt undoes it.
    static std::u16string Encrypt(std::u16string_view input, int32_t key);
    static std::u16string Decrypt(std::u16string_view input, int32_t key);

    // The position pad and scramble key in use (zeros while not configured).
    static const std::array<int32_t, kPadSize>& cryptArray();
    static int32_t ScrambleKey();
    // True once valid settings were loaded (or given to Configure).
    static bool Ready();
    // Re-reads the settings file; returns Ready().
    static bool ReloadSettings();
    // Uses the given key and pad instead of the settings file (tests and tools).
    static void Configure(int32_t key, const std::array<int32_t, kPadSize>& pad);
    // Forgets the settings in use (part of ResetGameState): the next use reads the file again, from
    // the content folder in use then.
    static void ForgetSettings();

    // Text under which floats are stored: the shortest that engine::ParseFloat reads back bit-exactly,
    // whatever runtime generation the number text follows ("0.1", "-0", "1e+07", "NaN", "Infinity").
    static std::string FloatText(float value);
};
