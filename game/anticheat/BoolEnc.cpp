/*
 * Holds a truth value as the sign of a number, stored obscured next to a check number and the two
 * parameters that decode it. Each change decodes the number, computes, and passes through
 * insurance, which replaces all four fields together. Serialization moves those fields as they
 * are, without decoding them.
 */
#include "game/anticheat/BoolEnc.h"

#include "engine/math/Numeric.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "game/anticheat/ProtectedRecord.h"
#include "game/utils/SPlayerPrefs.h"

#include <stdexcept>

BoolEnc::BoolEnc(bool _value) {
    SetValue(_value);
}

// The copy gets its own holder but the same parameters, so it decodes to the same number. A
// moved-from source has no holder, and neither does its copy.
BoolEnc::BoolEnc(const BoolEnc& other)
    : value(other.value ? std::make_unique<Pvalue<int32_t>>(*other.value) : nullptr),
      antiValue(other.antiValue), shifter(other.shifter), mask(other.mask) {}

BoolEnc& BoolEnc::operator=(const BoolEnc& other) {
    if (this == &other) return *this;
    CopyHolder(value, other.value);
    antiValue = other.antiValue;
    shifter = other.shifter;
    mask = other.mask;
    return *this;
}

void BoolEnc::insurance(int32_t _value) {
    obscure::Params p = obscure::DrawIntParams();
    shifter = p.shifter;
    mask = p.mask;
    SetHolder(value, obscure::EncodeInt(_value, p));
    // The check is taken from the encoded number, not the plain one, so CheckAntiValue can repeat
    // it without decoding.
    antiValue = obscure::IntCheck(value->value, p);
}

int32_t BoolEnc::GetValue() const {
    return value ? obscure::DecodeInt(value->value, {shifter, mask}) : 0;
}

int32_t BoolEnc::AddValue(int32_t v) {
    insurance(engine::WrapAdd(GetValue(), v));
    return GetValue();
}

int32_t BoolEnc::MulValue(int32_t v) {
    // Arithmetic acts on the held number, so multiplying by -1 turns true into false.
    insurance(engine::WrapMul(GetValue(), v));
    return GetValue();
}

int32_t BoolEnc::DivValue(int32_t v) {
    // A division without a result stores 0, which reads as false.
    insurance(engine::TryDiv(GetValue(), v).value_or(0));
    return GetValue();
}

bool BoolEnc::CheckAntiValue() const {
    return value && antiValue == obscure::IntCheck(value->value, {shifter, mask});
}

std::string BoolEnc::SerializeStr(const std::string& name) const {
    if (!value) return {};
    return engine::ToUtf8(
        protected_record::Join(name, std::to_string(value->value), std::to_string(antiValue), shifter, mask));
}

BoolEnc BoolEnc::DeSerializeFromStr(const std::string& str) {
    auto fields = protected_record::Fields(engine::ToUtf16(str));
    if (!fields) throw std::invalid_argument("BoolEnc record has fewer than five fields");
    std::optional<int32_t> n[4];
    for (int i = 0; i < 4; ++i) {
        n[i] = engine::ParseInt((*fields)[i]);
        if (!n[i]) throw std::invalid_argument("BoolEnc record field is not a whole number");
    }
    // The default constructor has already encoded false with its own parameters. All four fields
    // must be overwritten, because they decode correctly only as a set. CheckAntiValue is left to
    // the caller.
    BoolEnc read;
    read.value = std::make_unique<Pvalue<int32_t>>(*n[0]);
    read.antiValue = *n[1];
    read.shifter = *n[2];
    read.mask = *n[3];
    return read;
}
