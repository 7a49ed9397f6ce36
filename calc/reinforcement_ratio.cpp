// Reinforcement ratio: the percentage of the strip's effective section that
// the steel area As fills.
#include "ieee_ops.h"
#include "stages.h"

StageOutcome<float> ComputeReinforcementRatio(const SlabInput& in, float As)
{
    IeeeOps ops;
    const double h0 = ops.Sub(in.H, 25.0f);
    const float rho = ops.Store(ops.Mul(ops.Div(As, ops.Mul(h0, 1000.0f)), 100.0f));
    if (auto failure = CheckPoint(ops, CalcFailure::Quantity::rho))
        return *failure;
    return rho;
}
