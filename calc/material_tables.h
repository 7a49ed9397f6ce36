// The concrete and steel grade tables and their exact-text lookups.
#pragma once

#include "slab_types.h"

#include <array>
#include <string_view>

// In lookup order; C15 comes last in the table although the window lists it first.
inline constexpr std::array<ConcreteGrade, 6> kConcreteGrades{{
    {"C20", 9.6f, 1.1},
    {"C25", 11.9f, 1.27},
    {"C30", 14.3f, 1.43},
    {"C35", 16.7f, 1.57},
    {"C40", 19.1f, 1.71},
    {"C15", 7.2f, 0.91},
}};

inline constexpr std::array<SteelGrade, 3> kSteelGrades{{
    {"HPB235", 210.0f, 0.614},
    {"HRB335", 300.0f, 0.55},
    {"HRB400", 360.0f, 0.518},
}};

// The row whose grade text equals `text` character for character (no trimming,
// case counts), or nullptr when none does. No match is not an error.
const ConcreteGrade* FindConcreteGrade(std::string_view text);
const SteelGrade* FindSteelGrade(std::string_view text);
