// 64-bit arithmetic that records the IEEE 754 exceptions each operation
// signals, decided from the operands and the result alone.
//
// The calculation must stop at the first division by zero, invalid operation
// or overflow. Reading the FPU's sticky flags would depend on what other code
// left set and on how the compiler folds and moves the operations around
// fetestexcept; deciding each exception from the values makes the result the
// same under every compiler and optimisation level.
#pragma once

#include "slab_types.h"

#include <optional>

class IeeeOps {
public:
    using Kind = CalcFailure::Kind;

    double Add(double a, double b);
    double Sub(double a, double b);
    double Mul(double a, double b);
    double Div(double a, double b);
    // a × a rounded once: the 64-bit power with exponent 2. An infinite a
    // gives +∞ without an exception.
    double Square(double a);
    // The square root rounded once; a negative argument signals an invalid
    // operation and gives no value.
    std::optional<double> Sqrt(double a);
    // Rounds by RoundToFloat; a finite value that becomes an infinity signals
    // an overflow.
    float Store(double value);

    // A check point: the exception signalled since the previous one, if any,
    // and clears the record. When several kinds were signalled, an invalid
    // operation is named before a division by zero and that before an
    // overflow: a fixed order, since C++ leaves open in which order the
    // operands of one call are evaluated.
    std::optional<Kind> TakeSignalled();

private:
    void Signal(Kind kind);
    double Finish(double a, double b, double result);

    bool invalid_ = false;
    bool divisionByZero_ = false;
    bool overflow_ = false;
};

// A check point of a stage: the failure for `quantity` when an operation since
// the previous check point signalled an exception.
std::optional<CalcFailure> CheckPoint(IeeeOps& ops, CalcFailure::Quantity quantity);
