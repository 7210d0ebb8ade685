#pragma once
// A protected float, with the same protection as IntEnc. The obscured number and the check word are
// finite whenever the held number is, so the record's float fields read back bit-exactly.
#include "game/anticheat/ObscureScheme.h"
#include "game/anticheat/Pvalue.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <string>

class FloatEnc {
  public:
    FloatEnc();
    // growTreshold: largest single AddValue step accepted; -1 means no limit (no game value arms it).
    FloatEnc(float _value, float growTreshold);
    FloatEnc(int32_t x);
    FloatEnc(float x);
    FloatEnc(const FloatEnc& other);
    FloatEnc& operator=(const FloatEnc& other);
    FloatEnc(FloatEnc&&) noexcept = default;
    FloatEnc& operator=(FloatEnc&&) noexcept = default;

    static FloatEnc FloatEncZero() { return FloatEnc(); }

    // Truncates toward zero (2.9 -> 2); out-of-range values saturate, NaN gives 0.
    explicit operator int32_t() const;
    explicit operator float() const { return GetValue(); }

    float GetValue() const;
    // Takes a whole number, as the game's callers pass; the float overload is for everyone else.
    void SetValue(int32_t newValue) { insurance(static_cast<float>(newValue)); }
    void SetValue(float newValue) { insurance(newValue); }
    float AddValue(float v);
    float MulValue(float v);
    // Plain float division: x / 0 is an infinity or NaN.
    float DivValue(float v);

    friend FloatEnc operator+(const FloatEnc& a, const FloatEnc& b);
    friend FloatEnc operator-(const FloatEnc& a, const FloatEnc& b);
    friend FloatEnc operator*(const FloatEnc& a, const FloatEnc& b);
    friend FloatEnc operator/(const FloatEnc& a, const FloatEnc& b);
    // Both forms change this value and return it.
    FloatEnc& operator++();
    FloatEnc& operator--();
    FloatEnc& operator++(int) { return ++*this; }
    FloatEnc& operator--(int) { return --*this; }

    friend bool operator==(const FloatEnc& a, const FloatEnc& b) { return a.GetValue() == b.GetValue(); }
    friend std::partial_ordering operator<=>(const FloatEnc& a, const FloatEnc& b) {
        return a.GetValue() <=> b.GetValue();
    }
    friend bool operator==(const FloatEnc& a, float b) { return a.GetValue() == b; }
    friend std::partial_ordering operator<=>(const FloatEnc& a, float b) { return a.GetValue() <=> b; }

    // The runtime's default float text (engine::ToString: "0.3333333", "1.234568E+07" on Legacy).
    std::string ToString() const;

    bool CheckAntiValue() const;
    // Stores the record under `name` through SPlayerPrefs (scrambled); does not flush.
    void SerializeStr(const std::string& name) const;
    // The value stored under key `str`, or `defaultValue` when it is absent, malformed or tampered.
    static FloatEnc DeSerializeFromStr(const std::string& str, int32_t defaultValue);

    std::unique_ptr<Pvalue<float>> value;
    float antiValue = 0;
    int32_t shifter = 0;
    int32_t mask = 0;
    float growTreshold = -1;

  private:
    float encode(float v) const;
    float decode(const Pvalue<float>& holder) const;
    void insurance(float _value);
    obscure::Params params() const { return {shifter, mask}; }
};
