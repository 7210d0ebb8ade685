#pragma once
// UTF-8 <-> UTF-16 code-unit conversion. Game text is UTF-8 std::string; the preference store and
// anything that works on 16-bit code units use std::u16string. Invalid UTF-8 bytes become U+FFFD;
// lone surrogates in UTF-16 are encoded as their three-byte form so ToUtf16(ToUtf8(s)) == s always.
#include <string>
#include <string_view>

namespace engine {

std::u16string ToUtf16(std::string_view utf8);
// The same into out, reusing its storage.
void ToUtf16(std::string_view utf8, std::u16string& out);
std::string ToUtf8(std::u16string_view utf16);

} // namespace engine
