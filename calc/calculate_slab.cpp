#include "calculate_slab.h"

#include "material_tables.h"
#include "stages.h"

namespace {

// The quantities of a stage that passed all its check points; for a stage
// that stopped, none, with its failure recorded in `failure`.
template <class Quantities>
std::optional<Quantities> Take(const StageOutcome<Quantities>& outcome, std::optional<CalcFailure>& failure)
{
    if (const auto* stop = std::get_if<CalcFailure>(&outcome)) {
        failure = *stop;
        return std::nullopt;
    }
    return std::get<Quantities>(outcome);
}

}  // namespace

SlabCalculation CalculateSlab(const SlabInput& input)
{
    SlabCalculation calculation;
    SlabResult& result = calculation.result;

    // An unmatched grade leaves its strengths at 0; the zero divisor it makes
    // stops the section design.
    const ConcreteGrade* concrete = FindConcreteGrade(input.ConcreteGradeText);
    const SteelGrade* steel = FindSteelGrade(input.SteelGradeText);
    const float fc = concrete ? concrete->fc : 0.0f;
    const float fy = steel ? steel->fy : 0.0f;

    const std::optional<Loads> loads = Take(ComputeLoads(input), calculation.failure);
    if (!loads)
        return calculation;
    result.G = loads->G;

    const std::optional<DesignMoment> moment = Take(ComputeDesignMoment(input, *loads), calculation.failure);
    if (!moment)
        return calculation;
    result.M = moment->M;

    const std::optional<Section> section = Take(ComputeSection(input, *result.M, fc, fy), calculation.failure);
    if (!section)
        return calculation;
    // Only a NaN, which the window never produces, carries an unmatched grade
    // through the section without a zero divisor signalling; it stops here.
    if (!concrete || !steel) {
        calculation.failure = CalcFailure{CalcFailure::Kind::InvalidOperation, CalcFailure::Quantity::As};
        return calculation;
    }
    result.As = section->As;

    const RatioLimits limits = ComputeRatioLimits(*concrete, *steel);
    result.rhoMin = limits.rhoMin;
    result.rhoMax = limits.rhoMax;

    const std::optional<float> rho = Take(ComputeReinforcementRatio(input, *result.As), calculation.failure);
    if (!rho)
        return calculation;
    result.rho = *rho;
    return calculation;
}
