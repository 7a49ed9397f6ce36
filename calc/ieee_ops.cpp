#include "ieee_ops.h"

#include "float_rounding.h"

#include <cmath>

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

// The rounding is the common one; the store adds the overflow signal of a
// finite value that rounds to an infinity.
float IeeeOps::Store(double value)
{
    const float stored = RoundToFloat(value);
    if (std::isinf(stored) && std::isfinite(value))
        Signal(Kind::Overflow);
    return stored;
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
