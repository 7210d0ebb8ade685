/*
 * Turns floats and doubles into text and back using only snprintf, strtof and strtod, behind the
 * interface of the standard functions. Output without a precision goes through ShortestChars,
 * which finds the digits once, lays them out as scientific and fixed text and picks one. Output
 * with a precision, and hexadecimal output, goes through PrecisionChars, which adapts what printf
 * gives. Both hand the finished text to Put, the one place that writes to the caller's buffer.
 * Parse checks the grammar itself and gives strtof or strtod a cleaned copy. No state is kept
 * between calls.
 */
#include "engine/platform/web/CharConvCompat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::compat {

namespace {

// Writes no terminating zero. Text that does not fit leaves the buffer untouched and returns
// `last` with value_too_large. `first` must not lie past `last`, as the difference is cast to an
// unsigned size.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// `pattern` must take an int precision and then a double, like "%.*e". Gives an empty string if
// snprintf fails.
std::string Printf(const char* pattern, int precision, double v) {
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, pattern, precision, v);
    if (n < 0) return {};
    // snprintf returns the length it needed without the terminator, so n equal to the buffer size
    // is already cut. For example, 1e300 in fixed form with precision 300 needs 301 + 1 + 300 =
    // 602 characters and takes the second pass.
    if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), pattern, precision, v);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Non-finite values are written the way the standard functions write them.
bool NonFinite(double v, std::string& out) {
    if (std::isinf(v))
        out = v < 0 ? "-inf" : "inf";
    else if (std::isnan(v))
        out = std::signbit(v) ? "-nan" : "nan";
    else
        return false;
    return true;
}

// The fewest significant digits that read back as the same value, and the decimal exponent.
template <typename T> void Shortest(T v, std::string& digits, int& exponent) {
    // 9 significant digits are enough to tell any two floats apart, and 17 any two doubles, so the
    // loop ends with a text that reads back exactly.
    const int maxDigits = sizeof(T) == 4 ? 9 : 17;
    std::string text;
    for (int p = 1; p <= maxDigits; ++p) {
        text = Printf("%.*e", p - 1, static_cast<double>(v));
        // A float is read back with strtof: compared as a double, 0.1f would need far more digits
        // than the single "1" that is enough for a float.
        const T back = sizeof(T) == 4 ? static_cast<T>(std::strtof(text.c_str(), nullptr))
                                      : static_cast<T>(std::strtod(text.c_str(), nullptr));
        if (back == v) break;
    }
    // text: [-]d[.ddd]e[+-]XX
    digits.clear();
    std::size_t i = text[0] == '-' ? 1 : 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') digits += text[i];
    // i stands on the 'e', and atoi takes the sign after it. 0.00125 gives "1.25e-03", so digits
    // become "125" and exponent -3.
    exponent = std::atoi(text.c_str() + i + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// The exponent gets at least two digits, as printf writes it: "125" with -3 becomes "1.25e-03",
// and "1" with 23 becomes "1e+23". The sign of the number is added by ShortestChars.
std::string Scientific(const std::string& digits, int exponent) {
    std::string s(1, digits[0]);
    if (digits.size() > 1) s += "." + digits.substr(1);
    s += exponent < 0 ? "e-" : "e+";
    const int e = exponent < 0 ? -exponent : exponent;
    if (e < 10) s += '0';
    s += std::to_string(e);
    return s;
}

// Lays the digits out without an exponent and without a sign. The whole-number case prints the
// value itself, not the digits padded with zeros: the double 1e23 has the single digit "1" but is
// written as 99999999999999991611392.
template <typename T> std::string Fixed(T v, const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    // Whole numbers are written exactly, as the standard functions do.
    if (exponent >= n - 1) return Printf("%.*f", 0, std::fabs(static_cast<double>(v)));
    // Zeros fill the gap after the point: "12" with exponent -3 gives "0." + "00" + "12".
    // Otherwise the point falls inside the digits: "125" with exponent 1 gives "12.5".
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

// `mode` comes from Mode(). In mode 0, 100000 is written "1e+05" (5 characters against 6), while
// 120 stays "120" because "1.2e+02" is longer.
template <typename T> std::to_chars_result ShortestChars(char* first, char* last, T v, int mode) {
    std::string text;
    if (NonFinite(v, text)) return Put(first, last, text);
    std::string digits;
    int exponent = 0;
    if (v == 0) {
        digits = "0";
    } else {
        Shortest(v, digits, exponent);
    }
    const std::string sci = Scientific(digits, exponent);
    const std::string fixed = Fixed(v, digits, exponent);
    // mode 0: the shorter of the two (fixed on a tie); 1: scientific; 2: fixed
    const std::string& body = mode == 1   ? sci
                              : mode == 2 ? fixed
                                          : (fixed.size() <= sci.size() ? fixed : sci);
    // Digits and layouts carry no sign, so it is put back here. signbit also sees negative zero,
    // which `v < 0` would miss, so -0.0 is written "-0".
    return Put(first, last, (std::signbit(v) ? "-" : "") + body);
}

// Every format other than scientific and fixed gets mode 0. The ToChars overloads send hex to
// PrecisionChars before they come here.
int Mode(std::chars_format format) {
    if (format == std::chars_format::scientific) return 1;
    if (format == std::chars_format::fixed) return 2;
    return 0;
}

std::to_chars_result PrecisionChars(char* first, char* last, double v, std::chars_format format,
                                    int precision) {
    std::string text;
    if (NonFinite(v, text)) return Put(first, last, text);
    // Hex without a precision means as many digits as the value needs, which is what "%a" prints.
    // The text is then no longer empty, so the default precision of 6 below does not replace it.
    if (precision < 0 && format == std::chars_format::hex) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%a", v);
        text = buf;
    }
    if (precision < 0) precision = 6;
    const char* pattern = format == std::chars_format::scientific ? "%.*e"
                          : format == std::chars_format::fixed    ? "%.*f"
                          : format == std::chars_format::hex      ? "%.*a"
                                                                  : "%.*g";
    if (text.empty()) text = Printf(pattern, precision, v);
    if (format == std::chars_format::hex && text.size() > 2) {
        // printf writes "0x1.8p+1"; to_chars has no prefix.
        const std::size_t x = text.find('x');
        // x - 1 is the '0' of the prefix, so a minus sign before it stays: "-0x1.8p+1" becomes
        // "-1.8p+1".
        if (x != std::string::npos) text.erase(x - 1, 2);
    }
    return Put(first, last, text);
}

bool IsDigit(char c, bool hex) {
    if (c >= '0' && c <= '9') return true;
    return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// `word` must be lowercase letters, since setting bit 0x20 lowers only the input side. Input that
// ends before the word does is no match.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// `value` is written only on success. On a syntax error the returned pointer is `first`, otherwise
// it is just past the text that was used. A leading space or '+' is no digit, so it ends as
// invalid_argument.
template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format format) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (StartsWithNoCase(p, last, "inf")) {
        p += 3;
        if (StartsWithNoCase(p, last, "inity")) p += 5;
        value = negative ? -INFINITY : INFINITY;
        return {p, std::errc()};
    }
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        // The bracketed part after nan is taken only if its ')' is found. Otherwise the result
        // points at the '('.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q, true) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -NAN : NAN;
        return {p, std::errc()};
    }
    const bool hex = format == std::chars_format::hex;
    // The accepted characters are copied because the input need not end with a zero, which strtod
    // relies on. Copying also stops strtod from taking more than the format allows: "0x10" in
    // general format gives 0 and stops at the 'x'. Hex input has no prefix, so strtod's "0x" is
    // added.
    std::string text = negative ? "-" : "";
    if (hex) text += "0x";
    int mantissaDigits = 0;
    while (p != last && IsDigit(*p, hex))
        text += *p++, ++mantissaDigits;
    if (p != last && *p == '.') {
        const char* q = p + 1;
        std::string fraction;
        while (q != last && IsDigit(*q, hex))
            fraction += *q++, ++mantissaDigits;
        // A point counts only with a digit on either side: "5." and ".5" are numbers, "." is not.
        if (mantissaDigits > 0) {
            text += "." + fraction;
            p = q;
        }
    }
    if (mantissaDigits == 0) return {first, std::errc::invalid_argument};
    const bool allowExponent = hex || format != std::chars_format::fixed;
    const char mark = hex ? 'p' : 'e';
    bool hadExponent = false;
    if (allowExponent && p != last && (*p | 0x20) == mark) {
        const char* q = p + 1;
        std::string exp(1, mark);
        if (q != last && (*q == '+' || *q == '-')) exp += *q++;
        const char* digitsStart = q;
        while (q != last && *q >= '0' && *q <= '9')
            exp += *q++;
        // An exponent mark without digits is left unread: "12e+" gives 12 with the pointer at the
        // 'e', except in scientific format, which then fails.
        if (q != digitsStart) {
            text += exp;
            p = q;
            hadExponent = true;
        }
    }
    if (format == std::chars_format::scientific && !hadExponent) return {first, std::errc::invalid_argument};
    if (hex && !hadExponent) text += "p0";
    errno = 0;
    const T parsed = sizeof(T) == 4 ? static_cast<T>(std::strtof(text.c_str(), nullptr))
                                    : static_cast<T>(std::strtod(text.c_str(), nullptr));
    // ERANGE alone is not enough, since the C library may also set it for tiny values that are
    // still representable. Only a result of infinity or zero is refused, with the pointer past the
    // number.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc()};
}

} // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    return ShortestChars(first, last, value, 0);
}
// The value stays a float all the way to Shortest. Widened to double, 0.1f would come out as
// 0.10000000149011612.
std::to_chars_result ToChars(char* first, char* last, float value) {
    return ShortestChars(first, last, value, 0);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    if (format == std::chars_format::hex) return PrecisionChars(first, last, value, format, -1);
    return ShortestChars(first, last, value, Mode(format));
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
    if (format == std::chars_format::hex) return PrecisionChars(first, last, value, format, -1);
    return ShortestChars(first, last, value, Mode(format));
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return PrecisionChars(first, last, value, format, precision);
}
// Widening is harmless here: each float is exactly a double, and the caller fixes the number of
// digits.
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision) {
    return PrecisionChars(first, last, static_cast<double>(value), format, precision);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return Parse(first, last, value, format);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return Parse(first, last, value, format);
}

} // namespace engine::compat
