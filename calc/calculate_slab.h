// The design calculation's one entry: a SlabInput in, the results reached and,
// when it stopped, the reason out. Pure: no state survives a call.
#pragma once

#include "slab_types.h"

#include <optional>

struct SlabCalculation {
    SlabResult result;                   // the results that were reached
    std::optional<CalcFailure> failure;  // set exactly when the calculation stopped
};

// Runs the stages in order (loads, design moment, section, ratio limits,
// reinforcement ratio) and stops at the first check point that fails. Never
// throws, never ends the program.
SlabCalculation CalculateSlab(const SlabInput& input);
