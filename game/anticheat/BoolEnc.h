#pragma once
// A protected boolean: true is held as boolTrue and false as -boolTrue, obscured like an IntEnc.
// Nothing in the game uses it; it is kept for completeness of the protected types.
#include "game/anticheat/ObscureScheme.h"
#include "game/anticheat/Pvalue.h"

#include <cstdint>
#include <memory>
#include <string>

class BoolEnc {
  public:
    static constexpr int32_t boolTrue = 0x2A5F3;

    BoolEnc() : BoolEnc(false) {}
    BoolEnc(bool _value);
    BoolEnc(const BoolEnc& other);
    BoolEnc& operator=(const BoolEnc& other);
    BoolEnc(BoolEnc&&) noexcept = default;
    BoolEnc& operator=(BoolEnc&&) noexcept = default;

    // True when the held number is above 0.
    explicit operator bool() const { return GetValue() > 0; }
    friend BoolEnc operator==(const BoolEnc& a, const BoolEnc& b) {
        return BoolEnc(a.GetValue() == b.GetValue());
    }
    friend BoolEnc operator!=(const BoolEnc& a, const BoolEnc& b) {
        return BoolEnc(a.GetValue() != b.GetValue());
    }
    bool Equals(const BoolEnc& other) const { return GetValue() == other.GetValue(); }
    int32_t GetHashCode() const { return GetValue(); }
    std::string ToString() const { return std::to_string(GetValue()); }

    int32_t GetValue() const;
    void SetValue(bool newValue) { insurance(newValue ? boolTrue : -boolTrue); }
    int32_t AddValue(int32_t v);
    int32_t MulValue(int32_t v);
    int32_t DivValue(int32_t v);
    bool CheckAntiValue() const;

    // The record text itself ("name;value;antiValue;shifter;mask"); stores nothing.
    std::string SerializeStr(const std::string& name) const;
    // Reads record text (not a key), with no default and no integrity test. Malformed text throws
    // std::invalid_argument.
    static BoolEnc DeSerializeFromStr(const std::string& str);

    std::unique_ptr<Pvalue<int32_t>> value;
    int32_t antiValue = 0;
    int32_t shifter = 0;
    int32_t mask = 0;

  private:
    void insurance(int32_t _value);
};
