#include "game/anticheat/ObscureScheme.h"

#include <bit>
#include <random>

namespace obscure {
namespace {

// Murmur3's finaliser: a bijection on 32 bits that mixes every input bit into every output bit.
constexpr uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

uint32_t NextBits() {
    static std::mt19937 gen{std::random_device{}()};
    return static_cast<uint32_t>(gen());
}

uint32_t U(int32_t v) {
    return static_cast<uint32_t>(v);
}
int32_t S(uint32_t v) {
    return static_cast<int32_t>(v);
}

// Float keys: sign flip (1 bit), exponent offset in [0, 255) and mantissa mask (23 bits), packed
// into one number in [0, kFloatKeys).
constexpr uint64_t kFloatKeys = 2ull * 255ull * (1ull << 23);

uint32_t ApplyFloatKey(uint32_t bits, uint64_t key, bool inverse) {
    uint32_t sign = bits & 0x80000000u, exp = (bits >> 23) & 0xFFu, mant = bits & 0x7FFFFFu;
    uint32_t kSign = static_cast<uint32_t>(key % 2) << 31;
    uint32_t kExp = static_cast<uint32_t>((key / 2) % 255);
    uint32_t kMant = static_cast<uint32_t>(key / 510);
    if (exp != 0xFFu) exp = inverse ? (exp + 255u - kExp) % 255u : (exp + kExp) % 255u; // stays finite
    return (sign ^ kSign) | (exp << 23) | (mant ^ kMant);
}

// Injective in the shifter for a fixed mask and in the mask for a fixed shifter (both below 2^31).
uint64_t CheckKey(Params p) {
    uint64_t a = (U(p.shifter) ^ 0x2C1B3C6Du) & 0x7FFFFFFFu;
    uint64_t b = ((U(p.mask) ^ 0x297A2D39u) * 0x9E3779B1u) & 0x7FFFFFFFu; // odd factor: bijective mod 2^31
    return (a + b) % kFloatKeys;
}

uint64_t ValueKey(Params p) {
    return (uint64_t{Mix(U(p.mask))} << 32 | Mix(U(p.shifter) ^ 0x6A09E667u)) % kFloatKeys;
}

} // namespace

Params DrawIntParams() {
    return {S(NextBits()), S(NextBits())};
}

int32_t EncodeInt(int32_t plain, Params p) {
    return S(std::rotl(U(plain) ^ U(p.mask), static_cast<int>(U(p.shifter) & 31)) + U(p.shifter));
}

int32_t DecodeInt(int32_t obscured, Params p) {
    return S(std::rotr(U(obscured) - U(p.shifter), static_cast<int>(U(p.shifter) & 31)) ^ U(p.mask));
}

int32_t IntCheck(int32_t obscured, Params p) {
    return S(Mix(U(obscured) ^ Mix(U(p.shifter) ^ Mix(U(p.mask) ^ 0x5BE0CD19u) ^ 0x1F83D9ABu)) ^ 0x9B05688Cu);
}

Params DrawFloatParams() {
    return {S(NextBits() >> 1), S(NextBits() >> 1)};
}

bool FloatParamsValid(Params p) {
    return p.shifter >= 0 && p.mask >= 0;
}

float EncodeFloat(float plain, Params p) {
    return std::bit_cast<float>(ApplyFloatKey(std::bit_cast<uint32_t>(plain), ValueKey(p), false));
}

float DecodeFloat(float obscured, Params p) {
    return std::bit_cast<float>(ApplyFloatKey(std::bit_cast<uint32_t>(obscured), ValueKey(p), true));
}

float FloatCheck(float obscured, Params p) {
    return std::bit_cast<float>(ApplyFloatKey(std::bit_cast<uint32_t>(obscured), CheckKey(p), false));
}

} // namespace obscure
