#pragma once
// Composite formatting: "{index[,alignment][:format]}" placeholders, "{{" and "}}" for braces. A positive
// alignment right-aligns (pads on the left), a negative one left-aligns. Numbers use ToString with the given
// format; a null argument prints as empty text. Malformed text or an index beyond the arguments is a format
// error: TryFormat returns std::nullopt, Format logs "Format error: <text>" and returns the text unchanged,
// so a broken localized string shows up as itself instead of breaking the screen.
#include "engine/text/Format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class FormatArg {
  public:
    FormatArg(std::nullptr_t) {}
    FormatArg(int32_t v) : value_(static_cast<int64_t>(v)), is32_(true) {}
    FormatArg(uint32_t v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(int64_t v) : value_(v) {}
    FormatArg(uint64_t v) : value_(v) {}
    template <OtherInteger T> FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<int64_t>(v);
            is32_ = sizeof(T) <= 4;
        } else {
            value_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(const char* v) : value_(v ? std::string(v) : std::string()) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}

    // The argument's text under `format` (empty = default).
    std::string Text(std::string_view format) const;

  private:
    std::variant<std::monostate, int64_t, uint64_t, float, double, bool, std::string> value_;
    bool is32_ = false;
};

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args);
// Logs "Format error: <format>".
void ReportFormatError(std::string_view format);

template <typename... A> std::string Format(std::string_view format, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
    std::optional<std::string> r = TryFormat(format, std::span<const FormatArg>(list, sizeof...(A)));
    if (r) return *r;
    ReportFormatError(format);
    return std::string(format);
}

} // namespace engine
