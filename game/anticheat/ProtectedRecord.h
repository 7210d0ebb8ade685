#pragma once
// The one-line text form of a protected value: "name;value;antiValue;shifter;mask".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace protected_record {

// ";" in the name would shift the fields, so it is written as "_" there; the key keeps it.
std::u16string Join(std::string_view name, const std::string& value, const std::string& antiValue,
                    int32_t shifter, int32_t mask);

// Fields 1 to 4 (value, antiValue, shifter, mask); nothing when there are fewer than five fields.
std::optional<std::array<std::u16string, 4>> Fields(std::u16string_view record);

} // namespace protected_record
