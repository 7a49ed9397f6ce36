// Ratio limits: the minimum and maximum reinforcement ratios, in percent, that
// a pair of grades allows. Table values only, so nothing here can fail.
#include "float_rounding.h"
#include "stages.h"

RatioLimits ComputeRatioLimits(const ConcreteGrade& concrete, const SteelGrade& steel)
{
    // ρmin is the larger of 0.2 and 45·ft/fy; the comparison is strict and
    // against the 64-bit 0.2, the fallback the 32-bit 0.2.
    const double t = (45 * concrete.ft) / steel.fy;
    const float rhoMin = t > 0.2 ? RoundToFloat(t) : 0.2f;
    const float rhoMax = RoundToFloat(((steel.xiB * concrete.fc) / steel.fy) * 100);
    return {rhoMin, rhoMax};
}
