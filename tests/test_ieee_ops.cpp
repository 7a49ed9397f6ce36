// The exception-tracking arithmetic under the calculation: which IEEE 754
// exception each operation records, the rounding to 32 bits that a store
// shares with the reading of input texts, and which kind a check point names
// when several were recorded.
#include "float_rounding.h"
#include "ieee_ops.h"

#include <QTest>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

using Kind = CalcFailure::Kind;
using Signalled = std::optional<Kind>;

// Qt Test stores each data column in a QVariant, so these types and Op need metatype declarations;
// QCOMPARE on Signalled relies on std::optional's operator==.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Signalled)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();

// Selects which IeeeOps method a row of arithmetic() calls; for Square the second operand is
// ignored.
enum class Op { Add, Sub, Mul, Div, Square };

// Failure messages print values as hexadecimal floats, so neighbouring doubles are told apart;
// 0.6, for example, prints as 1.3333333333333p-1.
QString Hex(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::hex).ptr;
    return QString::fromLatin1(text, end - text);
}

// Same value and, for zeros and infinities, the same sign; any NaN matches a NaN.
bool SameDouble(double a, double b)
{
    // NaN needs its own branch: NaN != NaN under ==, and two NaNs may still differ in sign or
    // payload bits.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Comparing bits rather than with == separates +0 from -0, which rows such as "-1 / +inf"
    // depend on.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

// Declared outside the anonymous namespace because the macro specializes a template in the global
// namespace.
Q_DECLARE_METATYPE(Op)

class TestIeeeOps : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs each X_data slot with X by name and runs X once per row it adds;
    // signalsLastUntilTaken has no data and runs once.
    void arithmetic_data();
    void arithmetic();
    void store_data();
    void store();
    void squareRoot_data();
    void squareRoot();
    void checkPointOrder_data();
    void checkPointOrder();
    void signalsLastUntilTaken();
};

void TestIeeeOps::arithmetic_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::addColumn<Signalled>("signalled");

    // An empty optional: the row expects nothing to be recorded.
    const Signalled none;
    const Signalled divByZero = Kind::DivisionByZero;
    const Signalled invalid = Kind::InvalidOperation;
    const Signalled overflow = Kind::Overflow;

    // Division by a zero of either sign.
    QTest::newRow("1 / +0") << Op::Div << 1.0 << 0.0 << kInf << divByZero;
    QTest::newRow("1 / -0") << Op::Div << 1.0 << -0.0 << -kInf << divByZero;
    QTest::newRow("-1 / +0") << Op::Div << -1.0 << 0.0 << -kInf << divByZero;
    QTest::newRow("-1 / -0") << Op::Div << -1.0 << -0.0 << kInf << divByZero;
    QTest::newRow("smallest subnormal / +0") << Op::Div << 0x1p-1074 << 0.0 << kInf << divByZero;
    // A zero dividend makes 0/0 an invalid operation rather than a division by zero, whatever the
    // signs.
    QTest::newRow("+0 / +0") << Op::Div << 0.0 << 0.0 << kNaN << invalid;
    QTest::newRow("-0 / +0") << Op::Div << -0.0 << 0.0 << kNaN << invalid;
    QTest::newRow("+0 / -0") << Op::Div << 0.0 << -0.0 << kNaN << invalid;
    // An infinite dividend gives an exact infinity with the sign rule, so no exception is
    // recorded.
    QTest::newRow("+inf / +0") << Op::Div << kInf << 0.0 << kInf << none;
    QTest::newRow("+inf / -0") << Op::Div << kInf << -0.0 << -kInf << none;
    QTest::newRow("-inf / +0") << Op::Div << -kInf << 0.0 << -kInf << none;
    // A quiet NaN operand passes through without recording invalid.
    QTest::newRow("NaN / 0 stays quiet") << Op::Div << kNaN << 0.0 << kNaN << none;
    // Division by an infinity or with a result beyond the 64-bit range.
    QTest::newRow("+inf / +inf") << Op::Div << kInf << kInf << kNaN << invalid;
    QTest::newRow("-inf / +inf") << Op::Div << -kInf << kInf << kNaN << invalid;
    QTest::newRow("1 / +inf") << Op::Div << 1.0 << kInf << 0.0 << none;
    QTest::newRow("-1 / +inf") << Op::Div << -1.0 << kInf << -0.0 << none;
    QTest::newRow("0 / +inf") << Op::Div << 0.0 << kInf << 0.0 << none;
    QTest::newRow("+inf / 3") << Op::Div << kInf << 3.0 << kInf << none;
    // The quotient 1e600 exceeds DBL_MAX (about 1.8e308), so it rounds to infinity and records
    // overflow.
    QTest::newRow("1e300 / 1e-300 overflows") << Op::Div << 1e300 << 1e-300 << kInf << overflow;
    QTest::newRow("-1e300 / 1e-300 overflows") << Op::Div << -1e300 << 1e-300 << -kInf << overflow;
    QTest::newRow("DBL_MAX / 0.5 overflows") << Op::Div << DBL_MAX << 0.5 << kInf << overflow;
    // The quotient 1e-600 lies below the smallest subnormal 2^-1074 and rounds to +0; underflow is
    // never reported.
    QTest::newRow("1e-300 / 1e300 underflow is no failure") << Op::Div << 1e-300 << 1e300 << 0.0 << none;

    // Products.
    QTest::newRow("+0 * +inf") << Op::Mul << 0.0 << kInf << kNaN << invalid;
    QTest::newRow("-inf * -0") << Op::Mul << -kInf << -0.0 << kNaN << invalid;
    QTest::newRow("+inf * -2") << Op::Mul << kInf << -2.0 << -kInf << none;
    QTest::newRow("-0 * 5") << Op::Mul << -0.0 << 5.0 << -0.0 << none;
    QTest::newRow("1e200 * 1e200 overflows") << Op::Mul << 1e200 << 1e200 << kInf << overflow;
    QTest::newRow("1e200 * -1e200 overflows") << Op::Mul << 1e200 << -1e200 << -kInf << overflow;
    // About 3.4e44 fits in a double, so the product must be formed in 64 bits, with no 32-bit
    // overflow.
    QTest::newRow("FLT_MAX * 1e6 stays finite") << Op::Mul << double(FLT_MAX) << 1e6
                                                << double(FLT_MAX) * 1e6 << none;
    QTest::newRow("NaN * 0 stays quiet") << Op::Mul << kNaN << 0.0 << kNaN << none;
    // Halving 1.2 is exact and equals the double 0.6; a result rounded through float would differ
    // from it.
    QTest::newRow("1.2 * 0.5 rounds once") << Op::Mul << 1.2 << 0.5 << 0.6 << none;

    // Sums and differences.
    QTest::newRow("+inf + -inf") << Op::Add << kInf << -kInf << kNaN << invalid;
    QTest::newRow("+inf - +inf") << Op::Sub << kInf << kInf << kNaN << invalid;
    QTest::newRow("-inf - -inf") << Op::Sub << -kInf << -kInf << kNaN << invalid;
    QTest::newRow("+inf + +inf") << Op::Add << kInf << kInf << kInf << none;
    QTest::newRow("+inf - -inf") << Op::Sub << kInf << -kInf << kInf << none;
    QTest::newRow("+inf + 1") << Op::Add << kInf << 1.0 << kInf << none;
    QTest::newRow("1 - +inf") << Op::Sub << 1.0 << kInf << -kInf << none;
    QTest::newRow("DBL_MAX + DBL_MAX overflows") << Op::Add << DBL_MAX << DBL_MAX << kInf << overflow;
    QTest::newRow("-DBL_MAX - DBL_MAX overflows") << Op::Sub << -DBL_MAX << DBL_MAX << -kInf << overflow;
    // Adding 1 is far below half an ulp of DBL_MAX (2^970), so the sum rounds back without
    // overflow.
    QTest::newRow("DBL_MAX + 1 rounds back") << Op::Add << DBL_MAX << 1.0 << DBL_MAX << none;
    QTest::newRow("-0 + -0") << Op::Add << -0.0 << -0.0 << -0.0 << none;
    QTest::newRow("-0 - +0") << Op::Sub << -0.0 << 0.0 << -0.0 << none;
    // Under round-to-nearest, a sum of zeros of opposite sign is +0, and so is x - x.
    QTest::newRow("+0 + -0") << Op::Add << 0.0 << -0.0 << 0.0 << none;
    QTest::newRow("1 - 1 is +0") << Op::Sub << 1.0 << 1.0 << 0.0 << none;
    QTest::newRow("NaN + inf stays quiet") << Op::Add << kNaN << kInf << kNaN << none;

    // The square, the 64-bit power with exponent 2 (b is unused).
    QTest::newRow("square of 1.2312") << Op::Square << 1.2312 << 0.0 << 1.2312 * 1.2312 << none;
    QTest::newRow("square of -75") << Op::Square << -75.0 << 0.0 << 5625.0 << none;
    // (-0)*(-0) is +0.
    QTest::newRow("square of -0") << Op::Square << -0.0 << 0.0 << 0.0 << none;
    QTest::newRow("square of +inf") << Op::Square << kInf << 0.0 << kInf << none;
    QTest::newRow("square of -inf") << Op::Square << -kInf << 0.0 << kInf << none;
    QTest::newRow("square of 1e200 overflows") << Op::Square << 1e200 << 0.0 << kInf << overflow;
    QTest::newRow("square of -1e200 overflows") << Op::Square << -1e200 << 0.0 << kInf << overflow;
}

void TestIeeeOps::arithmetic()
{
    QFETCH(Op, op);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QFETCH(Signalled, signalled);

    // A fresh IeeeOps per row, so nothing recorded by an earlier row can show up in this one.
    IeeeOps ops;
    double result = 0;
    switch (op) {
    case Op::Add: result = ops.Add(a, b); break;
    case Op::Sub: result = ops.Sub(a, b); break;
    case Op::Mul: result = ops.Mul(a, b); break;
    case Op::Div: result = ops.Div(a, b); break;
    case Op::Square: result = ops.Square(a); break;
    }
    QVERIFY2(SameDouble(result, expected),
             qPrintable(QStringLiteral("got %1, expected %2").arg(Hex(result), Hex(expected))));
    // TakeSignalled both reports and clears the record; the result is compared with the row's
    // optional kind.
    QCOMPARE(ops.TakeSignalled(), signalled);
}

void TestIeeeOps::store_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("expected");
    QTest::addColumn<Signalled>("signalled");

    const Signalled none;
    const Signalled overflow = Kind::Overflow;
    // FLT_MAX is 0x1.fffffep127 and its ulp is 2^104; adding half an ulp gives this tie. Values
    // below it round to FLT_MAX, and values from it up round to 2^128 and overflow.
    const double overflowThreshold = 0x1.ffffffp127;  // halfway between FLT_MAX and 2^128

    QTest::newRow("FLT_MAX") << double(FLT_MAX) << FLT_MAX << none;
    QTest::newRow("-FLT_MAX") << -double(FLT_MAX) << -FLT_MAX << none;
    // Slightly above FLT_MAX is still less than half an ulp away, so it rounds down without
    // overflow.
    QTest::newRow("just above FLT_MAX") << std::nextafter(double(FLT_MAX), kInf) << FLT_MAX << none;
    QTest::newRow("just below the threshold")
        << std::nextafter(overflowThreshold, 0.0) << FLT_MAX << none;
    QTest::newRow("-(just below the threshold)")
        << -std::nextafter(overflowThreshold, 0.0) << -FLT_MAX << none;
    QTest::newRow("threshold, a tie rounded to even 2^128") << overflowThreshold << kInfF << overflow;
    QTest::newRow("-threshold") << -overflowThreshold << -kInfF << overflow;
    QTest::newRow("just above the threshold")
        << std::nextafter(overflowThreshold, kInf) << kInfF << overflow;
    QTest::newRow("2^128") << 0x1p128 << kInfF << overflow;
    QTest::newRow("DBL_MAX") << DBL_MAX << kInfF << overflow;
    QTest::newRow("-DBL_MAX") << -DBL_MAX << -kInfF << overflow;
    // Converting an infinity is exact, so overflow is recorded only when a finite value becomes
    // infinite.
    QTest::newRow("+inf is exact") << kInf << kInfF << none;
    QTest::newRow("-inf is exact") << -kInf << -kInfF << none;
    QTest::newRow("NaN") << kNaN << std::numeric_limits<float>::quiet_NaN() << none;
    QTest::newRow("-0 keeps its sign") << -0.0 << -0.0f << none;
    QTest::newRow("+0") << 0.0 << 0.0f << none;

    // Ties go to the neighbour with an even last bit.
    QTest::newRow("tie 1 + 2^-24 goes down to even") << 1.0 + 0x1p-24 << 1.0f << none;
    // Halfway between 1 + 2^-23 (odd last bit) and 1 + 2^-22 (even), so it rounds up.
    QTest::newRow("tie 1 + 3*2^-24 goes up to even") << 1.0 + 0x3p-24 << 0x1.000004p0f << none;
    QTest::newRow("just above the tie 1 + 2^-24")
        << std::nextafter(1.0 + 0x1p-24, 2.0) << 0x1.000002p0f << none;
    QTest::newRow("tie -(1 + 2^-24) goes to even") << -(1.0 + 0x1p-24) << -1.0f << none;
    // The design moment of the default inputs: the 64-bit sum lies exactly
    // halfway between two 32-bit values and must take the even one.
    QTest::newRow("tie 0x1.aa8261p3 goes down to even") << 0x1.aa8261p3 << 0x1.aa826p3f << none;
    // The neighbours are 0x1.fffffcp127 (even) and FLT_MAX (odd), so the tie goes down and stays
    // finite.
    QTest::newRow("tie below FLT_MAX goes down, FLT_MAX is odd")
        << 0x1.fffffdp127 << 0x1.fffffcp127f << none;

    // Values below the 32-bit range lose precision or vanish; no failure.
    QTest::newRow("half the smallest subnormal, a tie to +0") << 0x1p-150 << 0.0f << none;
    QTest::newRow("just above half the smallest subnormal")
        << std::nextafter(0x1p-150, 1.0) << 0x1p-149f << none;
    QTest::newRow("1e-300 underflows to +0") << 1e-300 << 0.0f << none;
    QTest::newRow("-1e-300 underflows to -0") << -1e-300 << -0.0f << none;
}

void TestIeeeOps::store()
{
    QFETCH(double, value);
    QFETCH(float, expected);
    QFETCH(Signalled, signalled);

    IeeeOps ops;
    const float stored = ops.Store(value);
    // The free RoundToFloat takes no IeeeOps and records nothing; both paths must yield the same
    // bits.
    const float rounded = RoundToFloat(value);
    // NaN is checked with isnan because NaN bit patterns may differ between the two paths.
    if (std::isnan(expected)) {
        QVERIFY(std::isnan(stored));
        QVERIFY(std::isnan(rounded));
    } else {
        // Comparing bits keeps -0.0f apart from +0.0f.
        QCOMPARE(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(expected));
        QCOMPARE(std::bit_cast<std::uint32_t>(rounded), std::bit_cast<std::uint32_t>(expected));
    }
    QCOMPARE(ops.TakeSignalled(), signalled);
}

void TestIeeeOps::squareRoot_data()
{
    QTest::addColumn<double>("argument");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::addColumn<Signalled>("signalled");

    const Signalled none;
    const Signalled invalid = Kind::InvalidOperation;

    QTest::newRow("4") << 4.0 << std::optional(2.0) << none;
    QTest::newRow("2 rounds once") << 2.0 << std::optional(0x1.6a09e667f3bcdp0) << none;
    QTest::newRow("+0") << 0.0 << std::optional(0.0) << none;
    // IEEE 754 gives sqrt(-0) = -0 with no exception.
    QTest::newRow("-0 is no negative number") << -0.0 << std::optional(-0.0) << none;
    QTest::newRow("+inf") << kInf << std::optional(kInf) << none;
    // For a negative argument Sqrt returns no value and records invalid.
    QTest::newRow("-1") << -1.0 << std::optional<double>() << invalid;
    // Even the negative number nearest zero counts as negative.
    QTest::newRow("-(smallest subnormal)") << -0x1p-1074 << std::optional<double>() << invalid;
    QTest::newRow("-inf") << -kInf << std::optional<double>() << invalid;
}

void TestIeeeOps::squareRoot()
{
    QFETCH(double, argument);
    QFETCH(std::optional<double>, expected);
    QFETCH(Signalled, signalled);

    IeeeOps ops;
    const std::optional<double> root = ops.Sqrt(argument);
    // Presence is compared first so that *expected is dereferenced only when both hold a value.
    QCOMPARE(root.has_value(), expected.has_value());
    if (root)
        QVERIFY2(SameDouble(*root, *expected),
                 qPrintable(QStringLiteral("got %1, expected %2").arg(Hex(*root), Hex(*expected))));
    QCOMPARE(ops.TakeSignalled(), signalled);
}

// Several exceptions before one check point: invalid operation is named
// before division by zero, and that before overflow, whatever the order in
// which the operations ran.
void TestIeeeOps::checkPointOrder_data()
{
    QTest::addColumn<QList<Kind>>("caused");
    QTest::addColumn<Kind>("named");

    QTest::newRow("division by zero, then invalid")
        << QList{Kind::DivisionByZero, Kind::InvalidOperation} << Kind::InvalidOperation;
    QTest::newRow("invalid, then division by zero")
        << QList{Kind::InvalidOperation, Kind::DivisionByZero} << Kind::InvalidOperation;
    QTest::newRow("overflow, then division by zero")
        << QList{Kind::Overflow, Kind::DivisionByZero} << Kind::DivisionByZero;
    QTest::newRow("overflow, then invalid")
        << QList{Kind::Overflow, Kind::InvalidOperation} << Kind::InvalidOperation;
    QTest::newRow("overflow, division by zero, invalid")
        << QList{Kind::Overflow, Kind::DivisionByZero, Kind::InvalidOperation} << Kind::InvalidOperation;
    // Repeated overflows collapse into one named kind.
    QTest::newRow("overflow twice") << QList{Kind::Overflow, Kind::Overflow} << Kind::Overflow;
}

void TestIeeeOps::checkPointOrder()
{
    QFETCH(QList<Kind>, caused);
    QFETCH(Kind, named);

    IeeeOps ops;
    for (Kind kind : caused) {
        switch (kind) {
        // inf - inf is invalid, 1/0 divides by zero, and 1e39 exceeds FLT_MAX (about 3.4e38), so
        // the store overflows.
        case Kind::InvalidOperation: ops.Sub(kInf, kInf); break;
        case Kind::DivisionByZero: ops.Div(1.0, 0.0); break;
        case Kind::Overflow: ops.Store(1e39); break;
        }
    }
    // CheckPoint tags the failure it takes with the quantity passed in, here Mw.
    const std::optional<CalcFailure> failure = CheckPoint(ops, CalcFailure::Quantity::Mw);
    QCOMPARE(failure, std::optional(CalcFailure{named, CalcFailure::Quantity::Mw}));
    // The check point took the record: the next one sees nothing.
    QCOMPARE(CheckPoint(ops, CalcFailure::Quantity::M), std::optional<CalcFailure>());
}

// An exception stays recorded through later quiet operations until a check
// point takes it; a check point with nothing recorded passes.
void TestIeeeOps::signalsLastUntilTaken()
{
    IeeeOps ops;
    // A fresh IeeeOps has nothing recorded, so the first check point passes.
    QCOMPARE(CheckPoint(ops, CalcFailure::Quantity::qz), std::optional<CalcFailure>());
    ops.Div(1.0, 0.0);
    // 1 + 2 and storing 3.0 are exact; they must leave the earlier division by zero in place.
    ops.Add(1.0, 2.0);
    ops.Store(3.0);
    QCOMPARE(CheckPoint(ops, CalcFailure::Quantity::qy),
             std::optional(CalcFailure{Kind::DivisionByZero, CalcFailure::Quantity::qy}));
    // The previous check point took the record, so this one passes.
    QCOMPARE(CheckPoint(ops, CalcFailure::Quantity::Pq), std::optional<CalcFailure>());
}

// Runs under a QCoreApplication with no GUI, since nothing here draws.
QTEST_GUILESS_MAIN(TestIeeeOps)
#include "test_ieee_ops.moc"
