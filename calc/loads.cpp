// Loads: the walls and windows on the three free edges, and the total
// permanent line load G of a one-metre strip.
#include "design_constants.h"
#include "ieee_ops.h"
#include "stages.h"

namespace {

// One side wall with its window, per metre of their length:
// thickness × Gq × wall height + window height × Gc, lengths in m.
double SideLoad(IeeeOps& ops, float thickness, float wallHeight, float windowHeight, float Gq, float Gc)
{
    const double wall = ops.Mul(ops.Mul(ops.Div(thickness, kMmPerMetre), Gq), ops.Div(wallHeight, kMmPerMetre));
    const double window = ops.Mul(ops.Div(windowHeight, kMmPerMetre), Gc);
    return ops.Add(wall, window);
}

}  // namespace

StageOutcome<Loads> ComputeLoads(const SlabInput& in)
{
    using Q = CalcFailure::Quantity;
    IeeeOps ops;
    Loads loads{};

    // The side walls' weight is spread over the slab width Bk.
    loads.qz = ops.Store(ops.Div(SideLoad(ops, in.Bzq, in.Hzq, in.Hzc, in.Gq, in.Gc), ops.Div(in.Bk, kMmPerMetre)));
    if (auto failure = CheckPoint(ops, Q::qz))
        return *failure;

    loads.qy = ops.Store(ops.Div(SideLoad(ops, in.Byq, in.Hyq, in.Hyc, in.Gq, in.Gc), ops.Div(in.Bk, kMmPerMetre)));
    if (auto failure = CheckPoint(ops, Q::qy))
        return *failure;

    // The front wall and window act on the strip as a line load at the slab end.
    loads.Pq = ops.Store(SideLoad(ops, in.Bqq, in.Hqq, in.Hqc, in.Gq, in.Gc));
    if (auto failure = CheckPoint(ops, Q::Pq))
        return *failure;

    // The span is the projection plus 13 % of the lintel width.
    const double BbMetres = ops.Div(in.Bb, kMmPerMetre);
    if (auto failure = CheckPoint(ops, Q::e))
        return *failure;
    loads.e = ops.Store(ops.Mul(BbMetres, 0.13));
    if (auto failure = CheckPoint(ops, Q::e))
        return *failure;

    loads.G = ops.Store(ops.Add(ops.Add(loads.qz, in.Qg), loads.qy));
    if (auto failure = CheckPoint(ops, Q::G))
        return *failure;

    return loads;
}
