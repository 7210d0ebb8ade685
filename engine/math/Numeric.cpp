/*
 * Integer conversion rounds first and then saturates through TruncToInt; division and remainder
 * unwrap the optional from TryDiv and TryRem, logging when it is empty.
 */
#include "engine/math/Numeric.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

int32_t ConvertToInt32(double v) {
    return TruncToInt(Mathf::RoundHalfEven(v));
}

int32_t IntDiv(int32_t a, int32_t b) {
    if (auto q = TryDiv(a, b)) return *q;
    Log::Error("Integer division by zero");
    return 0;
}

int32_t IntRem(int32_t a, int32_t b) {
    if (auto r = TryRem(a, b)) return *r;
    Log::Error("Integer division by zero");
    return 0;
}

} // namespace engine
