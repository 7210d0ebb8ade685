#pragma once
// Included first into every file of the web build: fills in the C++20 library pieces the code uses
// that emscripten's libc++ 13 does not have yet (std::bit_cast, floating-point to_chars/from_chars).
// A newer libc++ brings its own and skips all of this.
#ifdef __cplusplus
#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <bit>
#include <charconv>
#include <type_traits>

#include "engine/platform/web/CharConvCompat.h"

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

inline to_chars_result to_chars(char* f, char* l, float v) {
    return engine::compat::ToChars(f, l, v);
}
inline to_chars_result to_chars(char* f, char* l, double v) {
    return engine::compat::ToChars(f, l, v);
}
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt) {
    return engine::compat::ToChars(f, l, v, fmt);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt) {
    return engine::compat::ToChars(f, l, v, fmt);
}
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt, int precision) {
    return engine::compat::ToChars(f, l, v, fmt, precision);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt, int precision) {
    return engine::compat::ToChars(f, l, v, fmt, precision);
}
inline from_chars_result from_chars(const char* f, const char* l, float& v,
                                    chars_format fmt = chars_format::general) {
    return engine::compat::FromChars(f, l, v, fmt);
}
inline from_chars_result from_chars(const char* f, const char* l, double& v,
                                    chars_format fmt = chars_format::general) {
    return engine::compat::FromChars(f, l, v, fmt);
}

} // namespace std
#endif
#endif
