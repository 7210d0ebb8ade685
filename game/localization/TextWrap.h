#pragma once
// What the word wraps need to hold every script: a text's width in columns and the places a line
// may break inside a word. Chinese and Japanese put no spaces between words, so a line may break
// between two of their characters, except before closing or after opening punctuation; their
// characters are about twice as wide as Latin ones and count two columns.
#include <string>
#include <string_view>
#include <vector>

namespace TextWrap {

// Columns of a UTF-8 text: one per character, two per wide (East Asian) character. With
// skipTags, rich-text tags ("<" to the next ">") count nothing.
int Columns(std::string_view text, bool skipTags = false);

// A word cut where a line may break inside it; pieces joined again give the word. A word of a
// script with spaces comes back whole.
std::vector<std::string_view> Pieces(std::string_view word);

// Wide characters: CJK ideographs, kana, Hangul, full-width forms and their punctuation.
bool IsWide(char32_t c);

} // namespace TextWrap
