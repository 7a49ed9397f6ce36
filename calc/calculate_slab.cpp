#include "calculate_slab.h"

#include "material_tables.h"
#include "stages.h"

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

    const StageOutcome<Loads> loads = ComputeLoads(input);
    if (const auto* failure = std::get_if<CalcFailure>(&loads)) {
        calculation.failure = *failure;
        return calculation;
    }
    result.G = std::get<Loads>(loads).G;

    const StageOutcome<DesignMoment> moment = ComputeDesignMoment(input, std::get<Loads>(loads));
    if (const auto* failure = std::get_if<CalcFailure>(&moment)) {
        calculation.failure = *failure;
        return calculation;
    }
    result.M = std::get<DesignMoment>(moment).M;

    const StageOutcome<Section> section = ComputeSection(input, *result.M, fc, fy);
    if (const auto* failure = std::get_if<CalcFailure>(&section)) {
        calculation.failure = *failure;
        return calculation;
    }
    // Only a NaN, which the window never produces, carries an unmatched grade
    // through the section without a zero divisor signalling; it stops here.
    if (!concrete || !steel) {
        calculation.failure = CalcFailure{CalcFailure::Kind::InvalidOperation, CalcFailure::Quantity::As};
        return calculation;
    }
    result.As = std::get<Section>(section).As;

    const RatioLimits limits = ComputeRatioLimits(*concrete, *steel);
    result.rhoMin = limits.rhoMin;
    result.rhoMax = limits.rhoMax;

    const StageOutcome<float> rho = ComputeReinforcementRatio(input, *result.As);
    if (const auto* failure = std::get_if<CalcFailure>(&rho)) {
        calculation.failure = *failure;
        return calculation;
    }
    result.rho = std::get<float>(rho);
    return calculation;
}
