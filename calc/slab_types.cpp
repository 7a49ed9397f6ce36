/*
 * Maps each quantity a calculation can stop at to its UTF-8 symbol.
 */
#include "slab_types.h"

const char* QuantitySymbol(CalcFailure::Quantity quantity)
{
    using Q = CalcFailure::Quantity;
    switch (quantity) {
    case Q::qz: return "qz";
    case Q::qy: return "qy";
    case Q::Pq: return "Pq";
    case Q::e: return "e";
    case Q::G: return "G";
    case Q::Mg: return "Mg";
    case Q::Mw: return "Mw";
    case Q::Mp: return "Mp";
    case Q::M: return "M";
    case Q::alphaS: return "αs";
    case Q::gammaS: return "γs";
    case Q::As: return "As";
    case Q::rho: return "ρ";
    }
    // Reached only for a value that is none of the enumerators, since the switch returns for each
    // of the thirteen.
    return "?";
}
