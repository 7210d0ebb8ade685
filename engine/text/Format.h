#pragma once
// Number text as the game's scripting runtime writes it, always in the invariant culture ("." decimals,
// "," groups, "-" sign, "Infinity", "NaN").
//
// Two runtime generations differ; Legacy (the default, what the game was tuned on) and Modern:
// - default float text ("G"): Legacy shows 7 significant digits (doubles 15), rounded half away from zero,
//   trailing zeros dropped, scientific ("1.234568E+07", "1E-05") when the exponent is >= 7 (doubles 15) or
//   <= -5, and -0 prints "0". Modern prints the shortest text that parses back exactly ("0.33333334", "-0"),
//   scientific beyond 9 (doubles 15) integer digits.
// - "F<n>"/"N<n>": Legacy first reduces the value to its 7 (doubles 15) significant digits, then rounds half
//   away from zero (12345.6489f in "F1" is "12345.7"); a result that rounds to zero has no sign. Modern
//   rounds the exact binary value, ties to even, and keeps "-0".
// Supported formats (letters in either case, n optional): "G<n>", "R", "F<n>", "N<n>" (groups of three),
// "D<n>" (integers, zero padded), "X<n>" (integers, hex; case follows the letter). Bare "F"/"N" mean 2
// decimals. An empty format is "G". Any other format text is a format error: the value is written with "G"
// and a warning is logged, so a bad format in content never breaks a screen.
#include "engine/text/Parse.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;

enum class NumberRuntime { Legacy, Modern };

// The process-wide runtime generation used by all number text (Legacy unless switched).
class TextRuntime {
  public:
    static NumberRuntime Get() { return current_; }
    static void Set(NumberRuntime r) { current_ = r; }

  private:
    static inline NumberRuntime current_ = NumberRuntime::Legacy;
};

std::string ToString(int32_t v);
std::string ToString(int64_t v);
std::string ToString(float v);
std::string ToString(double v);
// "True" / "False".
std::string ToString(bool v);
std::string ToString(int32_t v, std::string_view format);
std::string ToString(int64_t v, std::string_view format);
std::string ToString(float v, std::string_view format);
std::string ToString(double v, std::string_view format);
std::string ToString(uint64_t v);
std::string ToString(uint64_t v, std::string_view format);

// Other integer types (short, unsigned, size_t, long long...) print as numbers; character types do not
// take part, so a char is never silently shown as its code.
template <typename T>
concept OtherInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, signed char> &&
    !std::same_as<T, unsigned char> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
    !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, int32_t> &&
    !std::same_as<T, int64_t> && !std::same_as<T, uint64_t>;
template <OtherInteger T> std::string ToString(T v) {
    if constexpr (std::is_signed_v<T>)
        return ToString(static_cast<int64_t>(v));
    else
        return ToString(static_cast<uint64_t>(v));
}
namespace detail {
// Integer text for a signed value of the given width in bits (hex shows that many bits).
std::string FormatSigned(int64_t v, int bits, std::string_view format);
} // namespace detail
// Hex keeps the type's width: "X" of (short)-1 is "FFFF".
template <OtherInteger T> std::string ToString(T v, std::string_view format) {
    if constexpr (std::is_signed_v<T>)
        return detail::FormatSigned(static_cast<int64_t>(v), static_cast<int>(sizeof(T) * 8), format);
    else
        return ToString(static_cast<uint64_t>(v), format);
}

// "(x, y, z)" with 1 decimal (Legacy) or 2 (Modern); quaternions 1 or 5 decimals; colours
// "RGBA(r, g, b, a)" with 3 decimals. The format overloads apply `format` to every component.
std::string ToString(const Vector2& v);
std::string ToString(const Vector3& v);
std::string ToString(const Quaternion& q);
std::string ToString(const Color& c);
std::string ToString(const Vector2& v, std::string_view format);
std::string ToString(const Vector3& v, std::string_view format);
std::string ToString(const Quaternion& q, std::string_view format);
std::string ToString(const Color& c, std::string_view format);

} // namespace engine
