// The five stages of the calculation, called by CalculateSlab alone and in this
// order. Each gives its stored quantities or the failure of its first failed
// check point.
#pragma once

#include "slab_types.h"

#include <variant>

template <class Quantities>
using StageOutcome = std::variant<Quantities, CalcFailure>;

struct Loads {
    float qz, qy, Pq, e, G;
};

struct DesignMoment {
    float Mg, Mw, Mp, M;
};

struct Section {
    float alphaS, gammaS, As;
};

struct RatioLimits {
    float rhoMin, rhoMax;
};

StageOutcome<Loads> ComputeLoads(const SlabInput& input);
StageOutcome<DesignMoment> ComputeDesignMoment(const SlabInput& input, const Loads& loads);
// fc and fy are 0 for a grade text that matched no row.
StageOutcome<Section> ComputeSection(const SlabInput& input, float M, float fc, float fy);
// Cannot fail: it runs only once both grades matched a row.
RatioLimits ComputeRatioLimits(const ConcreteGrade& concrete, const SteelGrade& steel);
StageOutcome<float> ComputeReinforcementRatio(const SlabInput& input, float As);
