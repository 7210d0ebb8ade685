#include "game/anticheat/FloatEnc.h"

#include "engine/math/Numeric.h"
#include "game/anticheat/ProtectedRecord.h"
#include "game/utils/SPlayerPrefs.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

FloatEnc::FloatEnc() {
    insurance(0.0f);
}

FloatEnc::FloatEnc(float _value, float growTreshold_) : growTreshold(growTreshold_) {
    insurance(_value);
}

FloatEnc::FloatEnc(int32_t x) {
    insurance(static_cast<float>(x));
}

FloatEnc::FloatEnc(float x) {
    insurance(x);
}

FloatEnc::FloatEnc(const FloatEnc& other)
    : value(other.value ? std::make_unique<Pvalue<float>>(*other.value) : nullptr),
      antiValue(other.antiValue), shifter(other.shifter), mask(other.mask), growTreshold(other.growTreshold) {
}

FloatEnc& FloatEnc::operator=(const FloatEnc& other) {
    if (this != &other) *this = FloatEnc(other);
    return *this;
}

FloatEnc::operator int32_t() const {
    return engine::TruncToInt(GetValue());
}

float FloatEnc::encode(float v) const {
    return obscure::EncodeFloat(v, params());
}

float FloatEnc::decode(const Pvalue<float>& holder) const {
    return obscure::DecodeFloat(holder.value, params());
}

void FloatEnc::insurance(float _value) {
    obscure::Params p = obscure::DrawFloatParams();
    shifter = p.shifter;
    mask = p.mask;
    value = std::make_unique<Pvalue<float>>(encode(_value));
    antiValue = obscure::FloatCheck(value->value, p);
}

float FloatEnc::GetValue() const {
    return value ? decode(*value) : 0.0f;
}

float FloatEnc::AddValue(float v) {
    if (growTreshold >= 0 && std::fabs(v) > growTreshold) return GetValue();
    insurance(GetValue() + v);
    return GetValue();
}

float FloatEnc::MulValue(float v) {
    insurance(GetValue() * v);
    return GetValue();
}

float FloatEnc::DivValue(float v) {
    insurance(GetValue() / v);
    return GetValue();
}

FloatEnc operator+(const FloatEnc& a, const FloatEnc& b) {
    return FloatEnc(a.GetValue() + b.GetValue());
}
FloatEnc operator-(const FloatEnc& a, const FloatEnc& b) {
    return FloatEnc(a.GetValue() - b.GetValue());
}
FloatEnc operator*(const FloatEnc& a, const FloatEnc& b) {
    return FloatEnc(a.GetValue() * b.GetValue());
}
FloatEnc operator/(const FloatEnc& a, const FloatEnc& b) {
    return FloatEnc(a.GetValue() / b.GetValue());
}

FloatEnc& FloatEnc::operator++() {
    insurance(GetValue() + 1.0f);
    return *this;
}

FloatEnc& FloatEnc::operator--() {
    insurance(GetValue() - 1.0f);
    return *this;
}

std::string FloatEnc::ToString() const {
    float v = GetValue();
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0"; // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return buf;
}

bool FloatEnc::CheckAntiValue() const {
    return value && obscure::FloatParamsValid(params()) &&
           std::bit_cast<uint32_t>(antiValue) ==
               std::bit_cast<uint32_t>(obscure::FloatCheck(value->value, params()));
}

void FloatEnc::SerializeStr(const std::string& name) const {
    if (!value) return;
    SPlayerPrefs::SetString(name, protected_record::Join(name, SPlayerPrefs::FloatText(value->value),
                                                         SPlayerPrefs::FloatText(antiValue), shifter, mask));
}

FloatEnc FloatEnc::DeSerializeFromStr(const std::string& str, int32_t defaultValue) {
    FloatEnc read;
    auto fields = protected_record::Fields(SPlayerPrefs::GetString(str));
    if (fields) {
        auto v = SPlayerPrefs::ParseFloat((*fields)[0]);
        auto anti = SPlayerPrefs::ParseFloat((*fields)[1]);
        auto shift = SPlayerPrefs::ParseInt((*fields)[2]);
        auto m = SPlayerPrefs::ParseInt((*fields)[3]);
        if (v && anti && shift && m) {
            read.value = std::make_unique<Pvalue<float>>(*v);
            read.antiValue = *anti;
            read.shifter = *shift;
            read.mask = *m;
            if (read.CheckAntiValue()) return read;
        }
    }
    return FloatEnc(defaultValue);
}
