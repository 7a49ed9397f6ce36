/*
 * Both grade lookups share one linear scan that returns the first row whose text matches, or
 * nullptr.
 */
#include "material_tables.h"

namespace {

template <class Row, std::size_t N>
const Row* FindGrade(const std::array<Row, N>& table, std::string_view text)
{
    for (const Row& row : table)
        if (text == row.Grade)
            return &row;
    return nullptr;
}

}  // namespace

const ConcreteGrade* FindConcreteGrade(std::string_view text)
{
    return FindGrade(kConcreteGrades, text);
}

const SteelGrade* FindSteelGrade(std::string_view text)
{
    return FindGrade(kSteelGrades, text);
}
