// Reinforcement ratio: the percentage of the strip's effective section that
// the steel area As fills.
#include "design_constants.h"
#include "ieee_ops.h"
#include "stages.h"

StageOutcome<float> ComputeReinforcementRatio(const SlabInput& in, float As)
{
    IeeeOps ops;
    const double h0 = ops.Sub(in.H, kCover);
    const float rho = ops.Store(ops.Mul(ops.Div(As, ops.Mul(h0, kStripWidth)), 100.0f));
    if (auto failure = CheckPoint(ops, CalcFailure::Quantity::rho))
        return *failure;
    return rho;
}
