/*
 * Reads integers and reals from narrow or UTF-16 text and returns nullopt for input it does not
 * accept. UTF-16 input is first narrowed to ASCII, then takes the same path as narrow text: trim,
 * take one sign, check the rest. Integers are accumulated by hand with a range check per digit.
 * Reals are checked and cleaned by ScanReal, converted by from_chars, and get their sign back
 * last; the TextRuntime generation decides what happens to a real that is too large.
 */
#include "engine/text/Parse.h"

#include "engine/text/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

bool IsSpace(char c) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Takes one leading sign; true when it was '-'.
bool TakeSign(std::string_view& s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        const bool neg = s[0] == '-';
        s.remove_prefix(1);
        return neg;
    }
    return false;
}

template <typename T> std::optional<T> ParseInteger(std::string_view s) {
    s = Trim(s);
    const bool neg = TakeSign(s);
    // Catches empty or blank text as well as a lone sign. A second sign or a space after the sign
    // fails the digit check below.
    if (s.empty()) return std::nullopt;
    // Accumulate towards the sign so the most negative value parses without overflow.
    T v = 0;
    constexpr T kMax = std::numeric_limits<T>::max(), kMin = std::numeric_limits<T>::min();
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        const int d = c - '0';
        if (neg) {
            // Tests before multiplying, so v never overflows. For int32_t with v = -214748364, the
            // digit 8 passes and gives the minimum, while 9 moves the limit to -214748363 and is
            // refused.
            if (v < (kMin + d) / 10) return std::nullopt;
            v = v * 10 - d;
        } else {
            if (v > (kMax - d) / 10) return std::nullopt;
            v = v * 10 + d;
        }
    }
    return v;
}

// The cleaned decimal text (digits, '.', 'e', exponent sign) and the decimal exponent of its first
// non-zero digit, used to tell overflow from underflow.
struct RealText {
    std::string text;
    long magnitude = 0;
    bool zero = true;
};

std::optional<RealText> ScanReal(std::string_view s) {
    RealText r;
    std::size_t i = 0;
    int intDigits = 0, fracDigits = 0;
    long leadPos = 0; // position of the first non-zero digit relative to the point (1 = first integer place)
    bool seen = false;
    // Commas are dropped once an integer digit has been read, and their spacing is not checked, so
    // "1,23" reads as 123. A leading comma or one in the fraction is refused.
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && intDigits > 0))) {
        if (s[i] != ',') {
            if (s[i] != '0' && !seen) {
                seen = true;
                leadPos = intDigits;
            }
            r.text.push_back(s[i]);
            ++intDigits;
        }
        ++i;
    }
    // Turns the index of the first non-zero digit into its place: "0012" has index 2 of 4 digits,
    // so leadPos is 2. In a fraction, "0.05" gives -1.
    if (seen) leadPos = intDigits - leadPos;
    if (i < s.size() && s[i] == '.') {
        r.text.push_back('.');
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            if (s[i] != '0' && !seen) {
                seen = true;
                leadPos = -fracDigits;
            }
            r.text.push_back(s[i++]);
            ++fracDigits;
        }
    }
    // A point needs a digit on at least one side: "5." and ".5" pass, "." does not.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNeg = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNeg = s[j++] == '-';
        if (j >= s.size() || !IsDigit(s[j])) return std::nullopt;
        long exp = 0;
        r.text.push_back('e');
        if (expNeg) r.text.push_back('-');
        // The exponent stops growing once it reaches 100000, so a long run of digits cannot
        // overflow it; the remaining digits are still consumed.
        for (; j < s.size() && IsDigit(s[j]); ++j)
            if (exp < 100000) exp = exp * 10 + (s[j] - '0');
        r.text += std::to_string(exp);
        leadPos += expNeg ? -exp : exp;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    r.zero = !seen;
    r.magnitude = leadPos;
    return r;
}

template <typename T> std::optional<T> ParseReal(std::string_view s) {
    s = Trim(s);
    constexpr T kInf = std::numeric_limits<T>::infinity();
    // These words are matched in this exact case, after trimming and before the sign is taken,
    // because ScanReal accepts only digits.
    if (s == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (s == "Infinity" || s == "+Infinity") return kInf;
    if (s == "-Infinity") return -kInf;
    const bool neg = TakeSign(s);
    const auto scanned = ScanReal(s);
    if (!scanned) return std::nullopt;
    T v = 0;
    const std::string& t = scanned->text;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // from_chars reports too large and too small alike, so the magnitude tells them apart:
    // "1e-400" has -399 and becomes zero, while "1e400" has 401 and is refused in Legacy or
    // infinite in Modern.
    if (res.ec == std::errc::result_out_of_range) {
        if (scanned->zero || scanned->magnitude <= 0) {
            v = 0; // too small: becomes zero
        } else {
            if (TextRuntime::Get() == NumberRuntime::Legacy) return std::nullopt;
            v = kInf;
        }
    } else if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
        return std::nullopt;
    }
    // Negating at the end also keeps the sign of zero, so "-0" gives -0.0.
    return neg ? -v : v;
}

// The accepted syntax is ASCII only; anything wider cannot be part of a number.
std::optional<std::string> Narrow(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        // This runs before trimming, so wide white space such as a no-break space makes the parse
        // fail even at the ends of the text.
        if (c >= 0x80) return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace

std::optional<int32_t> ParseInt(std::string_view s) {
    return ParseInteger<int32_t>(s);
}
std::optional<int64_t> ParseInt64(std::string_view s) {
    return ParseInteger<int64_t>(s);
}
std::optional<float> ParseFloat(std::string_view s) {
    return ParseReal<float>(s);
}
std::optional<double> ParseDouble(std::string_view s) {
    return ParseReal<double>(s);
}

std::optional<int32_t> ParseInt(std::u16string_view s) {
    auto n = Narrow(s);
    // *n is a std::string, which selects the narrow overload, and n keeps the characters alive
    // during the call.
    return n ? ParseInt(*n) : std::nullopt;
}
std::optional<int64_t> ParseInt64(std::u16string_view s) {
    auto n = Narrow(s);
    return n ? ParseInt64(*n) : std::nullopt;
}
std::optional<float> ParseFloat(std::u16string_view s) {
    auto n = Narrow(s);
    return n ? ParseFloat(*n) : std::nullopt;
}
std::optional<double> ParseDouble(std::u16string_view s) {
    auto n = Narrow(s);
    return n ? ParseDouble(*n) : std::nullopt;
}

} // namespace engine
