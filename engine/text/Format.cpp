/*
 * Turns numbers, vectors, quaternions and colours into text in one of two styles, picked by the
 * generation TextRuntime holds at the time of the call. For reals, Legacy takes 31 significant
 * digits into a Digits value, rounds them in decimal and hands them to GeneralText or FixedText;
 * Modern leaves the rounding to to_chars or snprintf. Integers bypass Digits and reach
 * FormatInteger as a sign, a magnitude and raw bits. Tuple builds the multi-component texts by
 * calling the scalar ToString per component. An unusable format logs a warning and falls back to
 * general text.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace engine {
namespace {

// A decimal number 0.d1d2d3... x 10^scale. `d` carries no trailing zeros; an empty `d` is zero.
struct Digits {
    std::string d;
    int scale = 0;
    // Kept apart from the digits, so it can be set on a zero too; the layout functions decide
    // whether "-0" shows.
    bool negative = false;
};

// Restores the Digits invariant after parsing or rounding. Zero gets scale 0 whatever its exponent
// was, so it has one single form.
void StripZeros(Digits& x) {
    while (!x.d.empty() && x.d.back() == '0')
        x.d.pop_back();
    if (x.d.empty()) x.scale = 0;
}

// Parses the output of to_chars(..., scientific, ...) for a non-negative finite value.
Digits FromScientific(const char* first, const char* last, bool negative) {
    Digits x;
    x.negative = negative;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.') x.d.push_back(*p);
    int exp = 0;
    // from_chars accepts a '-' but no '+' for integers, so a plus sign has to be stepped over.
    if (p != last) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exp);
    // Scientific text has one digit before the point and Digits has none, hence the +1:
    // "1.2345e+01" becomes d = "12345", scale = 2, which is 0.12345 x 10^2.
    x.scale = exp + 1;
    StripZeros(x);
    return x;
}

// 31 digits of the exact binary value: a false tie at 7, 9, 15 or 17 digits would need the value to sit
// within 1e-30 (relative) of a decimal midpoint.
Digits ExactDigits(double v) {
    char buf[96];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 30);
    return FromScientific(buf, r.ptr, std::signbit(v));
}

// T matters: the shortest text for the float 0.1f is "0.1", but the same value held as a double
// needs many more digits to be told from its neighbours.
template <typename T> Digits ShortestDigits(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    return FromScientific(buf, r.ptr, std::signbit(v));
}

// Correctly rounded (ties to even) to n significant digits.
Digits NearestDigits(double v, int n) {
    // n must be at least 1, since n - 1 is the count of digits after the point. The parser caps
    // precision at 99, which fits this buffer.
    char buf[160];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, n - 1);
    return FromScientific(buf, r.ptr, std::signbit(v));
}

// Adds one unit in the last place of x.d (x.d not empty).
void Increment(Digits& x) {
    int i = static_cast<int>(x.d.size()) - 1;
    while (i >= 0 && x.d[i] == '9')
        x.d[i--] = '0';
    // All digits were nines: "999" has become "000", and the leading 1 makes "1000" with the scale
    // one higher, so 0.999 carries over to 1. RoundAt strips the zeros.
    if (i < 0) {
        x.d.insert(x.d.begin(), '1');
        ++x.scale;
    } else {
        ++x.d[i];
    }
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundAt(Digits& x, int keep) {
    if (keep >= static_cast<int>(x.d.size())) return;
    // The value is below a tenth of the last kept place, so it cannot round up: 0.007 to one
    // decimal has scale -2 and keep -1, giving zero.
    if (keep < 0) {
        x.d.clear();
        x.scale = 0;
        return;
    }
    const bool up = x.d[keep] >= '5';
    x.d.resize(keep);
    if (up) {
        // No digit survives, but the first dropped one can still carry into the place before it:
        // 0.07 to one decimal has d = "7", scale -1, keep 0, and becomes "1" with scale 0, which
        // is 0.1.
        if (keep == 0) {
            x.d = "1";
            ++x.scale;
        } else {
            Increment(x);
        }
    }
    StripZeros(x);
}

void RoundSignificant(Digits& x, int n) {
    RoundAt(x, n);
}
// The first x.scale digits stand before the point, so 12.345 (scale 2) to one decimal keeps 3
// digits. A negative scale reduces the count in the same way.
void RoundDecimals(Digits& x, int decimals) {
    RoundAt(x, x.scale + decimals);
}

// Expects bare digits without a sign. A comma goes in wherever the number of digits left is a
// multiple of three: "1234567" gets one at i = 1 and i = 4, giving "1,234,567".
std::string Group(const std::string& intDigits) {
    std::string out;
    const int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(intDigits[i]);
    }
    return out;
}

// Lays out digits that are already rounded; digits beyond `decimals` would simply be cut off. With
// signOnZero false, a negative value that rounded to zero prints without its sign.
std::string FixedText(const Digits& x, int decimals, bool group, bool signOnZero) {
    const int len = static_cast<int>(x.d.size());
    std::string intPart;
    if (x.scale <= 0) intPart = "0";
    for (int i = 0; i < x.scale; ++i)
        intPart.push_back(i < len ? x.d[i] : '0');
    std::string out;
    if (x.negative && (signOnZero || !x.d.empty())) out.push_back('-');
    out += group ? Group(intPart) : intPart;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) {
            // Places outside the stored digits read as '0': 0.05 has d = "5" and scale -1, so two
            // decimals look at index -1 and then 0, giving "05".
            const int idx = x.scale + i;
            out.push_back(idx >= 0 && idx < len ? x.d[idx] : '0');
        }
    }
    return out;
}

// General ("G") layout: scientific when the exponent is at least maxIntDigits or below -4.
std::string GeneralText(const Digits& x, int maxIntDigits, bool signOnZero) {
    if (x.d.empty()) return x.negative && signOnZero ? "-0" : "0";
    std::string out = x.negative ? "-" : "";
    const int len = static_cast<int>(x.d.size());
    // The printed exponent is scale - 1, so these limits are one above the exponent limits. With
    // maxIntDigits 7, 1234567 (scale 7) stays plain and 10000000 (scale 8) becomes "1E+07".
    if (x.scale > maxIntDigits || x.scale < -3) {
        out.push_back(x.d[0]);
        if (len > 1) out += "." + x.d.substr(1);
        const int e = x.scale - 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        return out + buf;
    }
    if (x.scale <= 0) return out + "0." + std::string(-x.scale, '0') + x.d;
    for (int i = 0; i < x.scale; ++i)
        out.push_back(i < len ? x.d[i] : '0');
    if (len > x.scale) out += "." + x.d.substr(x.scale);
    return out;
}

// Must run before any digit extraction: to_chars writes words for these values, and FromScientific
// would take their letters as digits. An empty result means v is finite.
std::optional<std::string> NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

struct NumberFormat {
    char letter = 'G'; // upper case
    bool lower = false;
    int precision = -1; // -1: none given
};

// Splits a format into a letter and up to two digits, so precision is at most 99, a limit the
// fixed-size buffers rely on. Whether the letter suits the value is left to the caller.
std::optional<NumberFormat> ParseNumberFormat(std::string_view f) {
    NumberFormat s;
    if (f.empty()) return s;
    const char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    s.lower = c >= 'a';
    s.letter = static_cast<char>(s.lower ? c - 'a' + 'A' : c);
    f.remove_prefix(1);
    if (f.empty()) return s;
    if (f.size() > 2) return std::nullopt;
    int n = 0;
    for (char d : f) {
        if (d < '0' || d > '9') return std::nullopt;
        n = n * 10 + (d - '0');
    }
    s.precision = n;
    return s;
}

void BadFormat(std::string_view format) {
    Log::Warning("Unknown number format: " + std::string(format));
}

// Asked anew on each call, so a switch through TextRuntime::Set affects the next text written.
bool IsLegacy() {
    return TextRuntime::Get() == NumberRuntime::Legacy;
}

// Default and "G<n>" text of a float (isFloat) or double.
std::string GeneralReal(double v, bool isFloat, int precision) {
    if (auto s = NonFinite(v)) return *s;
    const int base = isFloat ? 7 : 15;
    if (IsLegacy()) {
        Digits x = ExactDigits(v);
        if (precision <= 0) {
            RoundSignificant(x, base);
            return GeneralText(x, base, false);
        }
        // Below the base precision the value is rounded twice, which can differ from rounding
        // once: 0.12499999f first becomes 0.125, and "G2" then gives "0.13" instead of "0.12".
        if (precision < base) RoundSignificant(x, base);
        RoundSignificant(x, precision);
        return GeneralText(x, precision, false);
    }
    if (precision <= 0) {
        // Narrowing back to float is exact because v was widened from a float, and it selects the
        // float form of the shortest search.
        Digits x = isFloat ? ShortestDigits(static_cast<float>(v)) : ShortestDigits(v);
        return GeneralText(x, isFloat ? 9 : 15, true);
    }
    return GeneralText(NearestDigits(v, precision), precision, true);
}

// Digits text parses back to v (as float or double)?
bool RoundTrips(const Digits& x, double v, bool isFloat) {
    std::string s = (x.d.empty() ? "0" : "0." + x.d) + "e" + std::to_string(x.scale);
    if (isFloat) {
        float f = 0;
        // If the rounded text overflows, from_chars leaves the result at 0 and the comparison
        // fails. The largest double does this at 15 digits, so it is printed with 17. Magnitudes
        // are compared because s carries no sign.
        std::from_chars(s.data(), s.data() + s.size(), f);
        return std::fabs(f) == std::fabs(static_cast<float>(v));
    }
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return std::fabs(d) == std::fabs(v);
}

std::string RoundTripReal(double v, bool isFloat) {
    if (!IsLegacy()) return GeneralReal(v, isFloat, 0);
    if (auto s = NonFinite(v)) return *s;
    // The short form is used when it parses back exactly, as with 0.1f; otherwise the long one,
    // which is enough to identify any float or double. One third as a float fails at 7 digits and
    // prints as "0.333333343".
    const int shortDigits = isFloat ? 7 : 15, longDigits = isFloat ? 9 : 17;
    Digits x = ExactDigits(v);
    Digits shortX = x;
    RoundSignificant(shortX, shortDigits);
    if (RoundTrips(shortX, v, isFloat)) return GeneralText(shortX, shortDigits, false);
    RoundSignificant(x, longDigits);
    return GeneralText(x, longDigits, false);
}

std::string FixedReal(double v, bool isFloat, int decimals, bool group) {
    if (auto s = NonFinite(v)) return *s;
    if (IsLegacy()) {
        Digits x = ExactDigits(v);
        // Reducing to the type's significant digits comes first, so later integer digits print as
        // zeros: 123456789f in "F0" gives "123456800".
        RoundSignificant(x, isFloat ? 7 : 15);
        RoundDecimals(x, decimals);
        return FixedText(x, decimals, group, false);
    }
    // The C library rounds the exact binary value, ties to even, and keeps the sign of -0.
    // At most 309 integer digits, a point and 99 decimals.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    const std::string s = buf;
    if (!group) return s;
    // Only the integer digits may be grouped, so the sign and the fraction are cut off and put
    // back. With zero decimals there is no point and the integer part runs to the end.
    const bool neg = s[0] == '-';
    const std::size_t start = neg ? 1 : 0;
    const std::size_t dot = s.find('.');
    const std::size_t end = dot == std::string::npos ? s.size() : dot;
    return (neg ? "-" : "") + Group(s.substr(start, end - start)) + s.substr(end);
}

std::string FormatReal(double v, bool isFloat, std::string_view format) {
    const auto fmt = ParseNumberFormat(format);
    if (fmt) {
        switch (fmt->letter) {
        case 'G':
            return GeneralReal(v, isFloat, fmt->precision);
        case 'R':
            return RoundTripReal(v, isFloat);
        case 'F':
            return FixedReal(v, isFloat, fmt->precision < 0 ? 2 : fmt->precision, false);
        case 'N':
            return FixedReal(v, isFloat, fmt->precision < 0 ? 2 : fmt->precision, true);
        default:
            break;
        }
    }
    // Reached for malformed text and for letters that do not apply to reals, such as "D" and "X".
    BadFormat(format);
    return GeneralReal(v, isFloat, 0);
}

// `mag` is the magnitude, `raw` the two's complement bits used by hex, `bits` the type's width.
std::string FormatInteger(bool neg, uint64_t mag, uint64_t raw, int bits, std::string_view format) {
    const auto fmt = ParseNumberFormat(format);
    const std::string digits = std::to_string(mag);
    const std::string sign = neg ? "-" : "";
    if (fmt) {
        const int p = fmt->precision;
        switch (fmt->letter) {
        case 'G':
            return sign + digits;
        case 'D':
            // The width counts digits without the sign: -5 in "D3" is "-005". The comparison keeps
            // the unsigned subtraction from wrapping when no padding is needed.
            return sign + std::string(p > static_cast<int>(digits.size()) ? p - digits.size() : 0, '0') +
                   digits;
        case 'F':
        case 'N': {
            const int decimals = p < 0 ? 2 : p;
            std::string out = sign + (fmt->letter == 'N' ? Group(digits) : digits);
            if (decimals > 0) out += "." + std::string(decimals, '0');
            return out;
        }
        case 'X': {
            uint64_t u = raw;
            // raw is sign-extended to 64 bits, so a 32-bit -1 must be masked to print "FFFFFFFF".
            // A 64-bit value skips this because shifting by the full width is undefined.
            if (bits < 64) u &= (uint64_t{1} << bits) - 1;
            char buf[32];
            std::snprintf(buf, sizeof buf, fmt->lower ? "%llx" : "%llX", static_cast<unsigned long long>(u));
            std::string hex = buf;
            if (p > static_cast<int>(hex.size())) hex.insert(0, p - hex.size(), '0');
            return hex;
        }
        default:
            break;
        }
    }
    BadFormat(format);
    return sign + digits;
}

// The prefix brings the opening bracket. The fold runs left to right, and `first` is cleared after
// the first component so that ", " precedes the later ones.
template <typename... C> std::string Tuple(const char* prefix, std::string_view format, C... c) {
    std::string out = prefix;
    bool first = true;
    ((out += (first ? "" : ", ") + ToString(c, format), first = false), ...);
    return out + ")";
}

} // namespace

namespace detail {
std::string FormatSigned(int64_t v, int bits, std::string_view format) {
    const bool neg = v < 0;
    // Magnitude without overflow for the most negative value.
    const uint64_t mag = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // The signed bits go along unchanged beside the magnitude, since hex shows two's complement
    // instead of a minus sign.
    return FormatInteger(neg, mag, static_cast<uint64_t>(v), bits, format);
}
} // namespace detail

std::string ToString(int32_t v) {
    return std::to_string(v);
}
std::string ToString(int64_t v) {
    return std::to_string(v);
}
std::string ToString(bool v) {
    return v ? "True" : "False";
}
std::string ToString(float v) {
    return GeneralReal(v, true, 0);
}
std::string ToString(double v) {
    return GeneralReal(v, false, 0);
}
std::string ToString(int32_t v, std::string_view format) {
    return detail::FormatSigned(v, 32, format);
}
std::string ToString(int64_t v, std::string_view format) {
    return detail::FormatSigned(v, 64, format);
}
std::string ToString(uint64_t v) {
    return std::to_string(v);
}
std::string ToString(uint64_t v, std::string_view format) {
    return FormatInteger(false, v, v, 64, format);
}
std::string ToString(float v, std::string_view format) {
    return FormatReal(v, true, format);
}
std::string ToString(double v, std::string_view format) {
    return FormatReal(v, false, format);
}

std::string ToString(const Vector2& v) {
    return ToString(v, IsLegacy() ? "F1" : "F2");
}
std::string ToString(const Vector3& v) {
    return ToString(v, IsLegacy() ? "F1" : "F2");
}
std::string ToString(const Quaternion& q) {
    return ToString(q, IsLegacy() ? "F1" : "F5");
}
// Unlike the vectors and quaternions above, the default here has three decimals in both
// generations, though the rounding of each component still follows the current one.
std::string ToString(const Color& c) {
    return ToString(c, "F3");
}
std::string ToString(const Vector2& v, std::string_view format) {
    return Tuple("(", format, v.x, v.y);
}
std::string ToString(const Vector3& v, std::string_view format) {
    return Tuple("(", format, v.x, v.y, v.z);
}
std::string ToString(const Quaternion& q, std::string_view format) {
    return Tuple("(", format, q.x, q.y, q.z, q.w);
}
std::string ToString(const Color& c, std::string_view format) {
    return Tuple("RGBA(", format, c.r, c.g, c.b, c.a);
}

} // namespace engine
