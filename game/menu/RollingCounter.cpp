#include "game/menu/RollingCounter.h"

namespace RollingCounter {

int StepSouls(int shown, int total) {
    // 64-bit sums: a shown value near the int range must not wrap while it is compared.
    long long v = shown;
    const long long s = total;
    if (v + 100000 < s) v += 10000;
    if (v + 5000 < s) v += 1000;
    if (v + 300 < s)
        v += 100;
    else if (v + 10 < s)
        v += 10;
    else if (v < s)
        v += 1;
    if (v - 100 > s)
        v -= 100;
    else if (v - 10 > s)
        v -= 10;
    else if (v > s)
        v -= 1;
    if (v < 0) v = s;
    return (int)v;
}

int StepGems(int shown, int total) {
    long long v = shown;
    const long long g = total;
    if (v + 50 < g)
        v += 5;
    else if (v < g)
        v += 1;
    if (v > g) v -= 1;
    if (v < 0) v = g;
    return (int)v;
}

} // namespace RollingCounter
