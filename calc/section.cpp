// Section design: the steel area As of a strip kStripWidth wide with one layer
// of tension steel at the effective depth h0 = H − kCover.
#include "design_constants.h"
#include "ieee_ops.h"
#include "stages.h"

StageOutcome<Section> ComputeSection(const SlabInput& in, float M, float fc, float fy)
{
    using Q = CalcFailure::Quantity;
    constexpr double kNmmPerkNm = 1e6;
    IeeeOps ops;
    Section section{};

    // αs = M / (fc · b · h0²), M in N·mm
    double Mnmm = ops.Mul(M, kNmmPerkNm);
    if (auto failure = CheckPoint(ops, Q::alphaS))
        return *failure;
    double h0 = ops.Sub(in.H, kCover);
    if (auto failure = CheckPoint(ops, Q::alphaS))
        return *failure;
    const double h0Squared = ops.Square(h0);
    const double fcb = ops.Mul(fc, kStripWidth);
    if (auto failure = CheckPoint(ops, Q::alphaS))
        return *failure;
    section.alphaS = ops.Store(ops.Div(Mnmm, ops.Mul(h0Squared, fcb)));
    if (auto failure = CheckPoint(ops, Q::alphaS))
        return *failure;

    // γs = (1 + √(1 − 2αs)) / 2; an αs above 0.5 leaves no root to take.
    const double rootArgument = ops.Sub(1.0f, ops.Add(section.alphaS, section.alphaS));
    if (auto failure = CheckPoint(ops, Q::gammaS))
        return *failure;
    const std::optional<double> root = ops.Sqrt(rootArgument);
    if (auto failure = CheckPoint(ops, Q::gammaS); failure || !root)
        return failure.value_or(CalcFailure{CalcFailure::Kind::InvalidOperation, Q::gammaS});
    section.gammaS = ops.Store(ops.Div(ops.Add(*root, 1.0), 2.0));
    if (auto failure = CheckPoint(ops, Q::gammaS))
        return *failure;

    // As = M / (γs · fy · h0)
    Mnmm = ops.Mul(M, kNmmPerkNm);
    h0 = ops.Sub(in.H, kCover);
    const double divisor = ops.Mul(ops.Mul(section.gammaS, fy), h0);
    if (auto failure = CheckPoint(ops, Q::As))
        return *failure;
    section.As = ops.Store(ops.Div(Mnmm, divisor));
    if (auto failure = CheckPoint(ops, Q::As))
        return *failure;

    return section;
}
