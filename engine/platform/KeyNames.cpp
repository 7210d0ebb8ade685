/*
 * Turns key codes into names and back. KeyName splits the code range into blocks: letters, digits
 * and F keys are computed, the rest come from two tables. KeyFromName has no table of its own but
 * compares the text with KeyName's answers, so both directions stay in step.
 */
#include "engine/platform/KeyNames.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

constexpr int kCount = static_cast<int>(KeyCode::Count);

// Names of the keys before the letters, and of those after the F keys, in KeyCode order.
constexpr std::array<std::string_view, 10> kFirst{"None", "Escape",  "Return",    "Space",     "Backspace",
                                                  "Tab",  "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
constexpr std::array<std::string_view, 6> kModifiers{"LeftShift",    "RightShift", "LeftControl",
                                                     "RightControl", "LeftAlt",    "RightAlt"};

// 10 + 26 + 10 + 12 + 6 = 64 keys. This checks the count only; a changed order in KeyCode would
// still compile and give wrong names.
static_assert(kFirst.size() + 26 + 10 + 12 + kModifiers.size() == kCount, "a key without a name");

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values, which a plain char may hold, hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string KeyName(KeyCode key) {
    const int k = static_cast<int>(key);
    const int a = static_cast<int>(KeyCode::A), z = static_cast<int>(KeyCode::Z);
    const int d0 = static_cast<int>(KeyCode::Alpha0), d9 = static_cast<int>(KeyCode::Alpha9);
    const int f1 = static_cast<int>(KeyCode::F1), f12 = static_cast<int>(KeyCode::F12);
    const int shift = static_cast<int>(KeyCode::LeftShift);
    if (k < 0 || k >= kCount) return "None";
    if (k < static_cast<int>(kFirst.size())) return std::string(kFirst[static_cast<std::size_t>(k)]);
    if (k >= a && k <= z) return std::string(1, static_cast<char>('A' + (k - a)));
    if (k >= d0 && k <= d9) return std::string(1, static_cast<char>('0' + (k - d0)));
    // F5 lies 4 after F1, so 4 + 1 gives "F5".
    if (k >= f1 && k <= f12) return "F" + std::to_string(k - f1 + 1);
    // The modifiers must stay the last block of KeyCode: everything from LeftShift up to Count
    // indexes kModifiers.
    if (k >= shift) return std::string(kModifiers[static_cast<std::size_t>(k - shift)]);
    return "None";
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // Starts at 1 to pass over "None".
    for (int k = 1; k < kCount; ++k)
        if (SameText(name, KeyName(static_cast<KeyCode>(k)))) return static_cast<KeyCode>(k);
    return std::nullopt;
}

} // namespace engine
