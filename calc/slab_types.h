// The records that cross the boundary of the design calculation: what goes in
// (SlabInput), what comes out (SlabResult, CalcFailure) and the rows of the two
// material tables.
#pragma once

#include <optional>
#include <string>

// The inputs of one calculation, as the main window shows them. Lengths in mm,
// area loads in kN/m², Gq in kN/m³, Ff in kN/m. Any 32-bit value, an infinity
// included, is taken as it comes: nothing is refused beforehand.
struct SlabInput {
    float H = 0;    // thickness of the cantilever slab
    float L = 0;    // projection of the slab beyond its support
    float Qg = 0;   // dead load on the slab
    float Qp = 0;   // live load on the slab
    float Bb = 0;   // width of the lintel that carries the slab
    float Bk = 0;   // width of the slab
    float Gq = 0;   // unit weight of the walls
    float Bzq = 0;  // left wall thickness
    float Hzq = 0;  // left wall height
    float Byq = 0;  // right wall thickness
    float Hyq = 0;  // right wall height
    float Bqq = 0;  // front wall thickness
    float Hqq = 0;  // front wall height
    float Gc = 0;   // window weight per square metre
    float Hzc = 0;  // left window height
    float Hyc = 0;  // right window height
    float Hqc = 0;  // front window height
    float Ff = 0;   // additional line load at the slab end
    std::string ConcreteGradeText;  // as entered, compared exactly (UTF-8)
    std::string SteelGradeText;     // as entered, compared exactly (UTF-8)
};

// The six results of a one-metre strip, in the order the calculation makes
// them present: G, M, As, rhoMin, rhoMax, rho. The present values are always a
// leading run of that order.
struct SlabResult {
    std::optional<float> G;       // total permanent line load, kN/m
    std::optional<float> M;       // design moment at the support, kN·m
    std::optional<float> As;      // required steel area, mm²
    std::optional<float> rhoMin;  // minimum reinforcement ratio, percent
    std::optional<float> rhoMax;  // maximum reinforcement ratio, percent
    std::optional<float> rho;     // reinforcement ratio that As gives, percent
};

// Why a calculation stopped: the IEEE 754 exception that an operation since
// the previous check point signalled, and the quantity that check point
// belongs to.
struct CalcFailure {
    enum class Kind {
        DivisionByZero,    // a finite non-zero number divided by zero
        Overflow,          // a finite result beyond the largest finite value of its width
        InvalidOperation,  // 0/0, ∞/∞, 0·∞, ∞ − ∞, or the square root of a negative number
    };
    enum class Quantity {
        qz,      // left wall and window load spread over the slab
        qy,      // right wall and window load spread over the slab
        Pq,      // front wall and window line load
        e,       // allowance added to the projection
        G,       // total permanent line load
        Mg,      // factored moment of G
        Mw,      // factored moment of Pq and Ff
        Mp,      // factored moment of Qp
        M,       // design moment
        alphaS,  // section moment coefficient αs
        gammaS,  // lever-arm coefficient γs
        As,      // steel area
        rho,     // reinforcement ratio ρ
    };

    Kind kind;
    Quantity quantity;

    friend bool operator==(const CalcFailure&, const CalcFailure&) = default;
};

// The symbol of a quantity as an engineer writes it, in UTF-8 ("αs", "γs", "ρ").
const char* QuantitySymbol(CalcFailure::Quantity quantity);

// A row of the concrete table: design strengths in N/mm².
struct ConcreteGrade {
    const char* Grade;
    float fc;   // design compressive strength
    double ft;  // design tensile strength
};

// A row of the steel table.
struct SteelGrade {
    const char* Grade;
    float fy;   // design strength, N/mm²
    double xiB; // relative boundary depth of the compression zone ξb
};
