#pragma once
// How protected values hide their numbers. Each write draws a fresh shifter and mask; the obscured
// number and the check word are computed from them. The check word is a bijection of each stored
// field while the others are fixed, so editing any single field (value, check word, shifter or mask)
// always fails the integrity test.
//
// The parameters come from a generator of their own, so protected writes never shift the game's
// random sequence.
#include <cstdint>

namespace obscure {

struct Params {
    int32_t shifter;
    int32_t mask;
};

// Whole numbers: any shifter and mask.
Params DrawIntParams();
int32_t EncodeInt(int32_t plain, Params p);
int32_t DecodeInt(int32_t obscured, Params p);
int32_t IntCheck(int32_t obscured, Params p);

// Floats: shifter and mask in [0, 2^31). The transforms keep finite floats finite, so both stored
// floats can be written as exact decimal text. Bit patterns are compared, so -0 and 0 differ.
Params DrawFloatParams();
bool FloatParamsValid(Params p);
float EncodeFloat(float plain, Params p);
float DecodeFloat(float obscured, Params p);
float FloatCheck(float obscured, Params p);

} // namespace obscure
