// Design moment: the factored moment at the support of a one-metre strip from
// the permanent load G, the front wall and end loads, and the live load Qp.
#include "design_constants.h"
#include "ieee_ops.h"
#include "stages.h"

namespace {

// The calculation span l0 = L + e in m, worked out afresh at each use.
double Span(IeeeOps& ops, const SlabInput& in, float e)
{
    return ops.Add(ops.Div(in.L, kMmPerMetre), e);
}

}  // namespace

StageOutcome<DesignMoment> ComputeDesignMoment(const SlabInput& in, const Loads& loads)
{
    using Q = CalcFailure::Quantity;
    IeeeOps ops;
    DesignMoment moment{};

    // Mg = 1.2 · G · l0² / 2
    double l0 = Span(ops, in, loads.e);
    if (auto failure = CheckPoint(ops, Q::Mg))
        return *failure;
    moment.Mg = ops.Store(ops.Mul(ops.Square(l0), ops.Mul(ops.Mul(loads.G, 1.2), 0.5)));
    if (auto failure = CheckPoint(ops, Q::Mg))
        return *failure;

    // Mw = 1.2 · Pq · (l0 − Bqq/2000) + 1.2 · Ff · l0: the front wall acts at
    // its centre line, the end load at the full span. Half the wall thickness
    // is divided by the 64-bit 1000.
    l0 = Span(ops, in, loads.e);
    if (auto failure = CheckPoint(ops, Q::Mw))
        return *failure;
    const double leverArm = ops.Sub(l0, ops.Div(ops.Mul(in.Bqq, 0.5), static_cast<double>(kMmPerMetre)));
    const double frontWallTerm = ops.Mul(leverArm, ops.Mul(loads.Pq, 1.2));
    l0 = Span(ops, in, loads.e);
    if (auto failure = CheckPoint(ops, Q::Mw))
        return *failure;
    const double endLoadTerm = ops.Mul(l0, ops.Mul(in.Ff, 1.2));
    moment.Mw = ops.Store(ops.Add(frontWallTerm, endLoadTerm));
    if (auto failure = CheckPoint(ops, Q::Mw))
        return *failure;

    // Mp = 1.4 · Qp · l0² / 2
    l0 = Span(ops, in, loads.e);
    if (auto failure = CheckPoint(ops, Q::Mp))
        return *failure;
    moment.Mp = ops.Store(ops.Mul(ops.Square(l0), ops.Mul(ops.Mul(in.Qp, 1.4), 0.5)));
    if (auto failure = CheckPoint(ops, Q::Mp))
        return *failure;

    moment.M = ops.Store(ops.Add(ops.Add(moment.Mg, moment.Mw), moment.Mp));
    if (auto failure = CheckPoint(ops, Q::M))
        return *failure;

    return moment;
}
