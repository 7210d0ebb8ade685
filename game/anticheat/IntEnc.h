#pragma once
// A protected whole number: held obscured, re-obscured with fresh parameters at every write, and able
// to test itself for tampering. Arithmetic is 32-bit and wraps.
//
// Value semantics: a copy is an independent value (the operators return new values; ++ and --
// change the value they are applied to).
#include "game/anticheat/ObscureScheme.h"
#include "game/anticheat/Pvalue.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class IntEnc {
  public:
    IntEnc();
    // growTreshold: largest single AddValue step accepted (larger ones are ignored as tampering);
    // -1 means no limit. No value in the game arms it.
    IntEnc(int32_t _value, int32_t growTreshold);
    IntEnc(int32_t x);
    // Truncates toward zero (12.7 -> 12, -12.7 -> -12); out-of-range values saturate, NaN gives 0.
    IntEnc(float x);
    IntEnc(const IntEnc& other);
    IntEnc& operator=(const IntEnc& other);
    IntEnc(IntEnc&&) noexcept = default;
    IntEnc& operator=(IntEnc&&) noexcept = default;

    static IntEnc IntEncZero() { return IntEnc(); }

    explicit operator int32_t() const { return GetValue(); }
    explicit operator float() const { return static_cast<float>(GetValue()); }

    int32_t GetValue() const;
    void SetValue(int32_t newValue);
    int32_t AddValue(int32_t v);
    int32_t MulValue(int32_t v);
    // Truncates toward zero; v = 0 gives 0 and v = -1 negates (wrapping for the smallest number).
    int32_t DivValue(int32_t v);

    friend IntEnc operator+(const IntEnc& a, const IntEnc& b);
    friend IntEnc operator-(const IntEnc& a, const IntEnc& b);
    friend IntEnc operator*(const IntEnc& a, const IntEnc& b);
    friend IntEnc operator/(const IntEnc& a, const IntEnc& b);
    // Both forms change this value and return it.
    IntEnc& operator++();
    IntEnc& operator--();
    IntEnc& operator++(int) { return ++*this; }
    IntEnc& operator--(int) { return --*this; }

    friend bool operator==(const IntEnc& a, const IntEnc& b) { return a.GetValue() == b.GetValue(); }
    friend std::strong_ordering operator<=>(const IntEnc& a, const IntEnc& b) {
        return a.GetValue() <=> b.GetValue();
    }
    friend std::strong_ordering operator<=>(const IntEnc& a, int32_t b) { return a.GetValue() <=> b; }

    std::string ToString() const { return std::to_string(GetValue()); }

    bool CheckAntiValue() const;
    // Stores the record under `name` through SPlayerPrefs (scrambled); does not flush.
    void SerializeStr(const std::string& name) const;
    // The value stored under key `str`, or `defaultValue` when it is absent, malformed or tampered.
    static IntEnc DeSerializeFromStr(const std::string& str, int32_t defaultValue);
    // The record under `str`, or nothing when it is absent or fails its integrity check.
    static std::optional<IntEnc> TryDeSerializeFromStr(const std::string& str);

    // The stored fields, public so that the record reader (and tests playing memory editor) reach them.
    std::unique_ptr<Pvalue<int32_t>> value;
    int32_t antiValue = 0;
    int32_t shifter = 0;
    int32_t mask = 0;
    int32_t growTreshold = -1;

  private:
    int32_t encode(int32_t v) const;
    int32_t decode(const Pvalue<int32_t>& holder) const;
    void insurance(int32_t _value);
    obscure::Params params() const { return {shifter, mask}; }
};
