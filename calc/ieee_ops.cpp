#include "ieee_ops.h"

#include <cfloat>
#include <cmath>

namespace {

// Half an ulp above FLT_MAX: from here on, rounding to 32 bits gives an infinity.
constexpr double kFloatOverflowThreshold = 0x1.ffffffp127;

}  // namespace

void IeeeOps::Signal(Kind kind)
{
    switch (kind) {
    case Kind::InvalidOperation: invalid_ = true; break;
    case Kind::DivisionByZero: divisionByZero_ = true; break;
    case Kind::Overflow: overflow_ = true; break;
    }
}

// The exceptions of an addition, subtraction or multiplication follow from its
// operands and result: a NaN made from non-NaN operands is an invalid
// operation (∞ − ∞, 0·∞), an infinity made from finite operands an overflow.
double IeeeOps::Finish(double a, double b, double result)
{
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b))
        Signal(Kind::InvalidOperation);
    else if (std::isinf(result) && std::isfinite(a) && std::isfinite(b))
        Signal(Kind::Overflow);
    return result;
}

double IeeeOps::Add(double a, double b) { return Finish(a, b, a + b); }
double IeeeOps::Sub(double a, double b) { return Finish(a, b, a - b); }
double IeeeOps::Mul(double a, double b) { return Finish(a, b, a * b); }
double IeeeOps::Square(double a) { return Finish(a, a, a * a); }

// Division by zero is worked out here rather than left to the hardware, so
// that no zero divisor ever reaches the `/` operator.
double IeeeOps::Div(double a, double b)
{
    if (b != 0)
        return Finish(a, b, a / b);
    const double sign = std::copysign(1.0, a) * std::copysign(1.0, b);
    if (std::isnan(a))
        return a;
    if (a == 0) {
        Signal(Kind::InvalidOperation);
        return NAN;
    }
    if (std::isfinite(a))
        Signal(Kind::DivisionByZero);
    return sign * INFINITY;
}

std::optional<double> IeeeOps::Sqrt(double a)
{
    if (a < 0) {
        Signal(Kind::InvalidOperation);
        return std::nullopt;
    }
    return std::sqrt(a);
}

float IeeeOps::Store(double value)
{
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        // Converting a value outside the 32-bit range is not defined in C++,
        // so the rounding is done here: below the threshold the nearest 32-bit
        // value is FLT_MAX, from it on an infinity, which is an overflow.
        if (std::fabs(value) < kFloatOverflowThreshold)
            return value > 0 ? FLT_MAX : -FLT_MAX;
        Signal(Kind::Overflow);
        return value > 0 ? INFINITY : -INFINITY;
    }
    return static_cast<float>(value);
}

std::optional<IeeeOps::Kind> IeeeOps::TakeSignalled()
{
    std::optional<Kind> signalled;
    if (invalid_)
        signalled = Kind::InvalidOperation;
    else if (divisionByZero_)
        signalled = Kind::DivisionByZero;
    else if (overflow_)
        signalled = Kind::Overflow;
    invalid_ = divisionByZero_ = overflow_ = false;
    return signalled;
}

std::optional<CalcFailure> CheckPoint(IeeeOps& ops, CalcFailure::Quantity quantity)
{
    if (std::optional<IeeeOps::Kind> kind = ops.TakeSignalled())
        return CalcFailure{*kind, quantity};
    return std::nullopt;
}
