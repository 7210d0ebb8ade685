/*
 * Keeps a float in obscured form with a check value and the two parameters needed to decode it.
 * Reads decode on demand; arithmetic decodes, computes and re-encodes through insurance, so even
 * storing an equal number draws parameters again. Records hold the encoded fields, and loading
 * accepts them only if they parse and agree with their check value.
 */
#include "game/anticheat/FloatEnc.h"

#include "engine/math/Numeric.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "game/anticheat/ProtectedRecord.h"
#include "game/utils/SPlayerPrefs.h"

#include <bit>
#include <cmath>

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

// The holder is duplicated because each object owns its own, while the parameters are copied
// unchanged so that the duplicate still decodes.
FloatEnc::FloatEnc(const FloatEnc& other)
    : value(other.value ? std::make_unique<Pvalue<float>>(*other.value) : nullptr),
      antiValue(other.antiValue), shifter(other.shifter), mask(other.mask), growTreshold(other.growTreshold) {
}

FloatEnc& FloatEnc::operator=(const FloatEnc& other) {
    if (this == &other) return *this;
    CopyHolder(value, other.value);
    antiValue = other.antiValue;
    shifter = other.shifter;
    mask = other.mask;
    growTreshold = other.growTreshold;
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
    // The parameters must be stored before encode runs, since it reads them from the members. The
    // check value then comes from the encoded number under the same parameters.
    shifter = p.shifter;
    mask = p.mask;
    SetHolder(value, encode(_value));
    antiValue = obscure::FloatCheck(value->value, p);
}

float FloatEnc::GetValue() const {
    // A moved-from object has no holder and reads as 0.
    return value ? decode(*value) : 0.0f;
}

float FloatEnc::AddValue(float v) {
    // The limit applies to the size of the step in either direction: with 5, both 8 and -8 are
    // refused and the value stays as it was. A negative limit turns the test off. MulValue,
    // DivValue, SetValue and the increment operators don't consult it.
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
    // The result is a new object with the default growTreshold of -1; neither operand's limit
    // carries over, here or in the other binary operators.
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
    return engine::ToString(GetValue());
}

bool FloatEnc::CheckAntiValue() const {
    // The parameters are validated before FloatCheck uses them, as they may come from a stored
    // record. Comparing bit patterns tells 0.0 from -0.0 and lets a NaN match an identical NaN,
    // which a float comparison would not.
    return value && obscure::FloatParamsValid(params()) &&
           std::bit_cast<uint32_t>(antiValue) ==
               std::bit_cast<uint32_t>(obscure::FloatCheck(value->value, params()));
}

void FloatEnc::SerializeStr(const std::string& name) const {
    // Without a holder nothing is written, so a record already stored under this name is left
    // alone.
    if (!value) return;
    SPlayerPrefs::SetString(name, protected_record::Join(name, SPlayerPrefs::FloatText(value->value),
                                                         SPlayerPrefs::FloatText(antiValue), shifter, mask));
}

FloatEnc FloatEnc::DeSerializeFromStr(const std::string& str, int32_t defaultValue) {
    FloatEnc read;
    // Here str is a key to look up, not record text as in BoolEnc.
    auto fields = protected_record::Fields(SPlayerPrefs::GetString(str));
    if (fields) {
        auto v = engine::ParseFloat((*fields)[0]);
        auto anti = engine::ParseFloat((*fields)[1]);
        auto shift = engine::ParseInt((*fields)[2]);
        auto m = engine::ParseInt((*fields)[3]);
        // A missing field, a parse failure or a failed check all end at the same fallback, which
        // encodes defaultValue with newly drawn parameters. An accepted record keeps its stored
        // ones, and its growTreshold is -1 because the limit isn't saved.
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
