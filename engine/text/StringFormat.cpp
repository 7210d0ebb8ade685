/*
 * Expands composite format text in one left-to-right pass. Literal characters are copied, doubled
 * braces collapse to one, and each placeholder is parsed, rendered by FormatArg::Text and padded
 * before it joins the output. The cursor i only moves forward and is shared by the scanning loops
 * and the space-skipping lambda. The first malformed piece ends the pass, so a partial result
 * never reaches the caller.
 */
#include "engine/text/StringFormat.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

std::string FormatArg::Text(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        bool is32;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int64_t v) const {
            // Signed integers share the int64_t slot, so is32 selects the 32-bit ToString again. A
            // uint32_t argument also sits in that slot but leaves is32 false, so 4000000000 stays
            // positive instead of being narrowed.
            if (is32)
                return format.empty() ? ToString(static_cast<int32_t>(v))
                                      : ToString(static_cast<int32_t>(v), format);
            return format.empty() ? ToString(v) : ToString(v, format);
        }
        std::string operator()(uint64_t v) const {
            return format.empty() ? ToString(v) : ToString(v, format);
        }
        std::string operator()(float v) const { return format.empty() ? ToString(v) : ToString(v, format); }
        std::string operator()(double v) const { return format.empty() ? ToString(v) : ToString(v, format); }
        // Booleans and strings ignore the placeholder's format text; only the numeric overloads
        // use it.
        std::string operator()(bool v) const { return ToString(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{format, is32_}, value_);
}

std::optional<std::string> TryFormat(std::string_view f, std::span<const FormatArg> args) {
    std::string out;
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < f.size() && f[i] == ' ')
            ++i;
    };
    while (i < f.size()) {
        const char c = f[i++];
        if (c == '}') {
            if (i < f.size() && f[i] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i < f.size() && f[i] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // Index.
        if (i >= f.size() || f[i] < '0' || f[i] > '9') return std::nullopt;
        std::size_t index = 0;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(f[i++] - '0');
            // Checked after each digit, so a long run of digits is refused before index can
            // overflow.
            if (index > 1000000) return std::nullopt;
        }
        // Spaces may follow the index and surround the alignment, but not precede the index: "{0 ,
        // 5}" parses and "{ 0}" fails.
        skipSpaces();
        // Alignment.
        long width = 0;
        bool left = false;
        if (i < f.size() && f[i] == ',') {
            ++i;
            skipSpaces();
            if (i < f.size() && f[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= f.size() || f[i] < '0' || f[i] > '9') return std::nullopt;
            while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
                width = width * 10 + (f[i++] - '0');
                if (width > 1000000) return std::nullopt;
            }
            skipSpaces();
        }
        // Format text up to the closing brace.
        std::string_view itemFormat;
        if (i < f.size() && f[i] == ':') {
            const std::size_t start = ++i;
            // An opening brace also stops the scan, and the check for a closing brace then rejects
            // the placeholder. Format text therefore can't contain braces. "{0:}" yields empty
            // format text, which means the default.
            while (i < f.size() && f[i] != '}' && f[i] != '{')
                ++i;
            itemFormat = f.substr(start, i - start);
        }
        if (i >= f.size() || f[i] != '}') return std::nullopt;
        ++i;
        if (index >= args.size()) return std::nullopt;
        std::string text = args[index].Text(itemFormat);
        // Comparing before subtracting keeps the unsigned result from wrapping when the text is
        // wider than the field. With "42", "{0,5}" adds three spaces in front and "{0,-5}" adds
        // three behind.
        const std::size_t pad = static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
        if (!left) out.append(pad, ' ');
        out += text;
        if (left) out.append(pad, ' ');
    }
    return out;
}

void ReportFormatError(std::string_view format) {
    Log::Error("Format error: " + std::string(format));
}

} // namespace engine
