#pragma once
// Floating-point to_chars/from_chars for standard libraries that lack them (the web build's libc++ 13
// has only the integer ones). Same results as the standard functions for the forms the code uses:
// shortest round-trip text (plain, scientific, fixed), a given precision, and parsing without
// leading whitespace or '+', with no hexadecimal unless asked for. Built everywhere, so the desktop
// tests compare it with the real standard library.
#include <charconv>

namespace engine::compat {

std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision);

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);

} // namespace engine::compat
