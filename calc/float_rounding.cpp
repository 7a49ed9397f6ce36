#include "float_rounding.h"

#include <cfloat>
#include <cmath>

namespace {

// Half an ulp above FLT_MAX: from here on, rounding to 32 bits gives an infinity.
constexpr double kFloatOverflowThreshold = 0x1.ffffffp127;

}  // namespace

float RoundToFloat(double value)
{
    // Converting a finite value outside the 32-bit range is not defined in
    // C++, so that edge is rounded here; every other value converts exactly
    // as the hardware rounds it.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        if (std::fabs(value) < kFloatOverflowThreshold)
            return value > 0 ? FLT_MAX : -FLT_MAX;
        return value > 0 ? INFINITY : -INFINITY;
    }
    return static_cast<float>(value);
}
