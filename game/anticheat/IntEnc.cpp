/*
 * Keeps a 32-bit integer only in obscured form, beside the shifter and mask that undo it and a
 * check word over all three. Writes funnel into insurance, which draws new parameters and rebuilds
 * the whole set, while reads decode through GetValue without testing the check word. Copying and
 * loading bypass insurance and carry an existing set over unchanged, so the four fields must
 * always travel together. CheckAntiValue is the separate tamper test, and loading a record depends
 * on it.
 */
#include "game/anticheat/IntEnc.h"

#include "engine/math/Numeric.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "game/anticheat/ProtectedRecord.h"
#include "game/utils/SPlayerPrefs.h"

IntEnc::IntEnc() {
    insurance(0);
}

IntEnc::IntEnc(int32_t _value, int32_t growTreshold_) : growTreshold(growTreshold_) {
    insurance(_value);
}

IntEnc::IntEnc(int32_t x) {
    insurance(x);
}

IntEnc::IntEnc(float x) {
    insurance(engine::TruncToInt(x));
}

// The holder is cloned, so later writes to one object leave the other alone; a source without a
// holder, such as a moved-from one, gives a copy without one.
IntEnc::IntEnc(const IntEnc& other)
    : value(other.value ? std::make_unique<Pvalue<int32_t>>(*other.value) : nullptr),
      antiValue(other.antiValue), shifter(other.shifter), mask(other.mask), growTreshold(other.growTreshold) {
}

IntEnc& IntEnc::operator=(const IntEnc& other) {
    if (this == &other) return *this;
    CopyHolder(value, other.value);
    antiValue = other.antiValue;
    shifter = other.shifter;
    mask = other.mask;
    growTreshold = other.growTreshold;
    return *this;
}

int32_t IntEnc::encode(int32_t v) const {
    return obscure::EncodeInt(v, params());
}

int32_t IntEnc::decode(const Pvalue<int32_t>& holder) const {
    return obscure::DecodeInt(holder.value, params());
}

void IntEnc::insurance(int32_t _value) {
    obscure::Params p = obscure::DrawIntParams();
    // Both parameters must be stored before encode runs, because encode reads them back through
    // params(); with the old pair the number would no longer decode.
    shifter = p.shifter;
    mask = p.mask;
    SetHolder(value, encode(_value));
    // The check word covers the obscured number, not the plain one, so it can be tested without
    // decoding.
    antiValue = obscure::IntCheck(value->value, p);
}

int32_t IntEnc::GetValue() const {
    // A moved-from object has no holder and reads as 0.
    return value ? decode(*value) : 0;
}

void IntEnc::SetValue(int32_t newValue) {
    insurance(newValue);
}

int32_t IntEnc::AddValue(int32_t v) {
    // The growth heuristic: one implausibly large step is taken for an edit and dropped.
    int64_t step = v < 0 ? -int64_t{v} : int64_t{v};
    // With growTreshold 100, steps of 100 and -100 pass, while 101 returns the current value and
    // leaves the stored set untouched. The step is held in 64 bits because the smallest int32_t
    // has no positive 32-bit counterpart.
    if (growTreshold >= 0 && step > growTreshold) return GetValue();
    insurance(engine::WrapAdd(GetValue(), v));
    return GetValue();
}

int32_t IntEnc::MulValue(int32_t v) {
    insurance(engine::WrapMul(GetValue(), v));
    return GetValue();
}

int32_t IntEnc::DivValue(int32_t v) {
    insurance(engine::TryDiv(GetValue(), v).value_or(0));
    return GetValue();
}

IntEnc operator+(const IntEnc& a, const IntEnc& b) {
    // The result is built from a plain number, so it gets parameters of its own and growTreshold
    // -1, whatever limit the operands carry.
    return IntEnc(engine::WrapAdd(a.GetValue(), b.GetValue()));
}
IntEnc operator-(const IntEnc& a, const IntEnc& b) {
    return IntEnc(engine::WrapSub(a.GetValue(), b.GetValue()));
}
IntEnc operator*(const IntEnc& a, const IntEnc& b) {
    return IntEnc(engine::WrapMul(a.GetValue(), b.GetValue()));
}
IntEnc operator/(const IntEnc& a, const IntEnc& b) {
    return IntEnc(engine::TryDiv(a.GetValue(), b.GetValue()).value_or(0));
}

IntEnc& IntEnc::operator++() {
    insurance(engine::WrapAdd(GetValue(), 1));
    return *this;
}

IntEnc& IntEnc::operator--() {
    insurance(engine::WrapSub(GetValue(), 1));
    return *this;
}

bool IntEnc::CheckAntiValue() const {
    return value && antiValue == obscure::IntCheck(value->value, params());
}

void IntEnc::SerializeStr(const std::string& name) const {
    if (!value) return;
    // Writes the obscured number with its current parameters, so the plain value does not appear
    // in the record; growTreshold is not stored.
    SPlayerPrefs::SetString(name, protected_record::Join(name, std::to_string(value->value),
                                                         std::to_string(antiValue), shifter, mask));
}

std::optional<IntEnc> IntEnc::TryDeSerializeFromStr(const std::string& str) {
    auto fields = protected_record::Fields(SPlayerPrefs::GetString(str));
    if (!fields) return std::nullopt;
    auto v = engine::ParseInt((*fields)[0]);
    auto anti = engine::ParseInt((*fields)[1]);
    auto shift = engine::ParseInt((*fields)[2]);
    auto m = engine::ParseInt((*fields)[3]);
    if (!v || !anti || !shift || !m) return std::nullopt;
    IntEnc read;
    // The fields are set directly, since insurance would compute a matching check word for
    // whatever was read and the test below could not fail.
    read.value = std::make_unique<Pvalue<int32_t>>(*v);
    read.antiValue = *anti;
    read.shifter = *shift;
    read.mask = *m;
    if (!read.CheckAntiValue()) return std::nullopt;
    return read;
}

IntEnc IntEnc::DeSerializeFromStr(const std::string& str, int32_t defaultValue) {
    if (auto read = TryDeSerializeFromStr(str)) return std::move(*read);
    return IntEnc(defaultValue);
}
