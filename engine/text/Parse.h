#pragma once
// Number parsing with the scripting runtime's rules in the invariant culture. Every function returns
// std::nullopt for text the runtime would reject, so callers fall back to their default cleanly.
// - ParseInt: [ws][sign]digits[ws]. No group separators, decimal point, exponent or trailing sign;
//   "", "12a", "1.0" and out-of-range values fail.
// - ParseFloat/ParseDouble: [ws][sign]digits[,digits...][.digits][(e|E)[sign]digits][ws], or the symbols
//   "Infinity", "-Infinity", "NaN". Group separators are skipped anywhere after the first integer digit
//   ("1,5" is 15). Values too large for the type fail on the Legacy runtime and give +-Infinity on the Modern
//   one; values too small become 0.
// White space is space, tab, LF, VT, FF and CR. The UTF-16 overloads accept the same (ASCII) text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

std::optional<int32_t> ParseInt(std::string_view s);
std::optional<int64_t> ParseInt64(std::string_view s);
std::optional<float> ParseFloat(std::string_view s);
std::optional<double> ParseDouble(std::string_view s);

std::optional<int32_t> ParseInt(std::u16string_view s);
std::optional<int64_t> ParseInt64(std::u16string_view s);
std::optional<float> ParseFloat(std::u16string_view s);
std::optional<double> ParseDouble(std::u16string_view s);

} // namespace engine
