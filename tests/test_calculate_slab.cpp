// The design calculation: the grade tables, the stored quantities of the
// stages, the six results of CalculateSlab and where and why it stops.
//
// Values are compared exactly: a value known to nine significant digits (or
// derived by hand) by the bits of its 32-bit float, a value known to seven
// significant digits by the seven-digit text that the main window shows.
#include "calculate_slab.h"
#include "material_tables.h"
#include "stages.h"

#include <QSet>
#include <QTest>

#include <array>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Kind = CalcFailure::Kind;
using Q = CalcFailure::Quantity;

// The inputs the main window shows when it opens.
SlabInput Defaults()
{
    SlabInput in;
    in.H = 120;
    in.L = 1200;
    in.Qg = 5.9f;
    in.Qp = 2.5f;
    in.Bb = 240;
    in.Bk = 3300;
    in.Gq = 10;
    in.Bzq = 200;
    in.Hzq = 1500;
    in.Byq = 200;
    in.Hyq = 900;
    in.Bqq = 200;
    in.Hqq = 900;
    in.Gc = 0.45f;
    in.Hzc = 0;
    in.Hyc = 2100;
    in.Hqc = 2100;
    in.Ff = 0;
    // Both grade texts match table rows exactly, as concreteLookup and steelLookup show, so the
    // defaults run to the end; a row that swaps either text for one with no row stops in the
    // section.
    in.ConcreteGradeText = "C20";
    in.SteelGradeText = "HPB235";
    return in;
}

// The default inputs with some fields changed.
SlabInput With(const std::function<void(SlabInput&)>& change)
{
    // Each call starts from a fresh copy of the defaults, so a change made for one row never
    // reaches another.
    SlabInput in = Defaults();
    change(in);
    return in;
}

// Zeroes Qg, Qp, Gq, Gc and Ff, so G and M come out 0 and the grade texts alone decide whether the
// section divides 0 by a strength or 0 by 0.
SlabInput WithoutLoads(const char* concrete, const char* steel)
{
    return With([&](SlabInput& in) {
        // The chained assignment writes 0 into all five fields.
        in.Qg = in.Qp = in.Gq = in.Gc = in.Ff = 0;
        in.ConcreteGradeText = concrete;
        in.SteelGradeText = steel;
    });
}

// The seven significant digits the main window shows, trailing zeros dropped.
std::string Shown7(float value)
{
    // 32 characters hold a sign, seven digits, a point and an exponent. to_chars writes no
    // terminating NUL, so the string is cut at the returned end pointer. For example 0.200000003f
    // comes out as "0.2".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7).ptr;
    return std::string(text, end);
}

// Gives nine significant digits, enough to tell any two floats apart, and the exact hexadecimal
// form. For example 0.5f reads "0.5 (1p-1)".
QString Describe(float value)
{
    char hex[32];
    const auto end = std::to_chars(hex, hex + sizeof hex, value, std::chars_format::hex).ptr;
    return QStringLiteral("%1 (%2)").arg(QString::number(double(value), 'g', 9),
                                         QString::fromLatin1(hex, end - hex));
}

// Any kind other than DivisionByZero or Overflow is printed as InvalidOperation, followed by the
// symbol the library gives the quantity.
QString Describe(const CalcFailure& failure)
{
    const char* kind = failure.kind == Kind::DivisionByZero ? "DivisionByZero"
                       : failure.kind == Kind::Overflow     ? "Overflow"
                                                            : "InvalidOperation";
    return QStringLiteral("%1 at %2").arg(QLatin1String(kind), QString::fromUtf8(QuantitySymbol(failure.quantity)));
}

// What a case expects of one stored value.
struct Expected {
    enum class Form {
        Absent,   // not present
        Present,  // present; the case fixes no value
        Exact,    // present with exactly these 32 bits
        Shown,    // present and shown as this seven-digit text
        NaN,      // present and not a number
    };
    // The default form is Absent, so Expected{} and ExpectedResults{} expect nothing present.
    Form form = Form::Absent;
    // Read only for Form::Exact.
    float exact = 0;
    // Read only for Form::Shown.
    std::string shown;
};

// Short builders so table rows read as Exact(…), Shown("…") and so on.
Expected Absent() { return {}; }
Expected Present() { return {Expected::Form::Present, 0, {}}; }
Expected Exact(float value) { return {Expected::Form::Exact, value, {}}; }
Expected Shown(const char* text) { return {Expected::Form::Shown, 0, text}; }
Expected NotANumber() { return {Expected::Form::NaN, 0, {}}; }

// Fails the running test when `actual` is not what `expected` says.
void CheckValue(const char* name, const std::optional<float>& actual, const Expected& expected)
{
    // Absent is settled first because it is the only form that wants the optional empty.
    if (expected.form == Expected::Form::Absent) {
        if (actual)
            QFAIL(qPrintable(QStringLiteral("%1 should be absent but is %2").arg(QLatin1String(name), Describe(*actual))));
        return;
    }
    // QFAIL returns from CheckValue, so *actual is never read when the value is absent. The caller
    // keeps running, which is why some callers ask QTest::currentTestFailed() afterwards.
    if (!actual)
        QFAIL(qPrintable(QStringLiteral("%1 should be present but is absent").arg(QLatin1String(name))));
    switch (expected.form) {
    // Absent was handled above; it is listed so that the switch names every form.
    case Expected::Form::Absent:
    case Expected::Form::Present:
        break;
    case Expected::Form::Exact:
        // Compares the bit patterns, so +0 and -0 differ and Exact(kInf) matches only an infinity
        // of the same sign.
        if (std::bit_cast<std::uint32_t>(*actual) != std::bit_cast<std::uint32_t>(expected.exact))
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3")
                                 .arg(QLatin1String(name), Describe(*actual), Describe(expected.exact))));
        break;
    case Expected::Form::Shown:
        if (Shown7(*actual) != expected.shown)
            QFAIL(qPrintable(QStringLiteral("%1 is %2, shown as %3, expected %4")
                                 .arg(QLatin1String(name), Describe(*actual), QString::fromStdString(Shown7(*actual)),
                                      QString::fromStdString(expected.shown))));
        break;
    case Expected::Form::NaN:
        // A NaN's sign and payload are left open, so any NaN passes.
        if (!std::isnan(*actual))
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected NaN").arg(QLatin1String(name), Describe(*actual))));
        break;
    }
}

// The fields follow the order of SlabResult, the same order CheckShape relies on.
struct ExpectedResults {
    Expected G, M, As, rhoMin, rhoMax, rho;
};

void CheckResults(const SlabResult& result, const ExpectedResults& expected)
{
    CheckValue("G", result.G, expected.G);
    CheckValue("M", result.M, expected.M);
    CheckValue("As", result.As, expected.As);
    CheckValue("rhoMin", result.rhoMin, expected.rhoMin);
    CheckValue("rhoMax", result.rhoMax, expected.rhoMax);
    CheckValue("rho", result.rho, expected.rho);
}

// What holds for every calculation: the present results are a leading run of
// G, M, As, rhoMin, rhoMax, rho; rhoMin and rhoMax come with As; all six are
// present exactly when the calculation did not stop.
void CheckShape(const SlabCalculation& calculation)
{
    const SlabResult& r = calculation.result;
    // The six presence flags, in result order.
    const std::array present{r.G.has_value(),      r.M.has_value(),      r.As.has_value(),
                             r.rhoMin.has_value(), r.rhoMax.has_value(), r.rho.has_value()};
    // Each present value must follow a present one. G and M present with the rest absent passes;
    // As present with M absent fails at index 2.
    for (std::size_t i = 1; i < present.size(); ++i)
        QVERIFY2(present[i - 1] || !present[i], qPrintable(QStringLiteral("result %1 present after an absent one").arg(i)));
    if (r.As)
        QVERIFY(r.rhoMin && r.rhoMax);
    // Under the leading-run rule, rho present means all six are present, so this flag stands for a
    // complete result.
    const bool complete = r.rho.has_value();
    QCOMPARE(complete, !calculation.failure.has_value());
}

// The stored quantities of the loads and the design moment stages.
struct ExpectedStages {
    // qz to G are stored by the loads stage, Mg to M by the moment stage.
    Expected qz, qy, Pq, e, G, Mg, Mw, Mp, M;
};

// What ComputeSection stores: the section ratios and the steel area.
struct ExpectedSection {
    Expected alphaS, gammaS, As;
};

// Two calculations gave the same results to the last bit and the same stop.
void CheckIdentical(const SlabCalculation& a, const SlabCalculation& b)
{
    // Two absent values count as equal, and present values must match bit for bit, so +0 and -0
    // differ.
    const auto same = [](const std::optional<float>& x, const std::optional<float>& y) {
        return x.has_value() == y.has_value()
               && (!x || std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y));
    };
    QVERIFY(same(a.result.G, b.result.G));
    QVERIFY(same(a.result.M, b.result.M));
    QVERIFY(same(a.result.As, b.result.As));
    QVERIFY(same(a.result.rhoMin, b.result.rhoMin));
    QVERIFY(same(a.result.rhoMax, b.result.rhoMax));
    QVERIFY(same(a.result.rho, b.result.rho));
    // Compared as optionals, so two runs that both did not stop are equal here.
    QCOMPARE(a.failure, b.failure);
}

// Two inputs under which the width of every constant (1.2, 1.4, 0.13 in 64
// bits) and every rounding to 32 bits (only where a quantity is stored, never
// of l0, h0, their squares, fc × 1000, the square root or a partial sum) shows
// in the last bit of some stored value. Their values were worked out
// separately, operation by operation in 64-bit arithmetic.
SlabInput Discriminating1()
{
    return With([](SlabInput& in) {
        in.Qg = 1.4f;
        in.Qp = 3;
        in.Bb = 300;
        in.Ff = 1.5f;
        in.ConcreteGradeText = "C25";
        in.SteelGradeText = "HRB335";
    });
}

SlabInput Discriminating2()
{
    return With([](SlabInput& in) {
        in.Qg = 1.4f;
        in.Qp = 3;
        in.Bb = 370;
        in.H = 133.3f;
        in.ConcreteGradeText = "C35";
        in.SteelGradeText = "HRB400";
    });
}

// The results of the default inputs.
ExpectedResults DefaultResults()
{
    // G and M are given by their bits. The last four are known only to the seven digits the window
    // shows.
    return {Exact(7.64090919f), Exact(13.3284149f), Shown("729.3324"),
            Shown("0.2357143"), Shown("2.806857"),  Shown("0.7677183")};
}

// G and M of the default inputs, with nothing after them.
ExpectedResults DefaultMomentOnly()
{
    return {Exact(7.64090919f), Exact(13.3284149f), Absent(), Absent(), Absent(), Absent()};
}

}  // namespace

// QCOMPARE prints a stop through this overload when a comparison fails. QtTest frees the returned
// string, which is why it is copied with qstrdup.
char* toString(const CalcFailure& failure)
{
    return qstrdup(qPrintable(Describe(failure)));
}

// Used by the comparisons of optional stops, such as in noCarryOver and independentOfFpuFlags.
char* toString(const std::optional<CalcFailure>& failure)
{
    return qstrdup(failure ? qPrintable(Describe(*failure)) : "no stop");
}

// Registers these types so that QTest::addColumn and QFETCH can carry them in data tables.
Q_DECLARE_METATYPE(SlabInput)
Q_DECLARE_METATYPE(CalcFailure)
Q_DECLARE_METATYPE(std::optional<CalcFailure>)
Q_DECLARE_METATYPE(CalcFailure::Quantity)
Q_DECLARE_METATYPE(ExpectedResults)
Q_DECLARE_METATYPE(ExpectedStages)
Q_DECLARE_METATYPE(ExpectedSection)

class TestCalculateSlab : public QObject {
    Q_OBJECT

private slots:
    // Each slot ending in _data fills a table, and QtTest runs the slot of the same name without
    // the suffix once per row.
    void concreteLookup_data();
    void concreteLookup();
    void steelLookup_data();
    void steelLookup();
    void unmatchedGradeTexts_data();
    void unmatchedGradeTexts();
    void quantitySymbolsAreDistinct();

    void loadAndMomentStages_data();
    void loadAndMomentStages();
    void sectionStage_data();
    void sectionStage();
    void alphaSBoundary();

    void completeResults_data();
    void completeResults();
    void stops_data();
    void stops();
    void ratioLimits_data();
    void ratioLimits();

    void noCarryOver_data();
    void noCarryOver();
    void repeatable_data();
    void repeatable();
    void independentOfFpuFlags_data();
    void independentOfFpuFlags();
};

// The rows list the strengths of six concrete grades, looked up by their exact text.
void TestCalculateSlab::concreteLookup_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<float>("fc");
    QTest::addColumn<double>("ft");

    // 9.60000038f is the float nearest 9.6. ft is given as a double, so 1.1 is compared as its
    // 64-bit value.
    QTest::newRow("C20") << QByteArray("C20") << 9.60000038f << 1.1;
    QTest::newRow("C25") << QByteArray("C25") << 11.8999996f << 1.27;
    QTest::newRow("C30") << QByteArray("C30") << 14.3000002f << 1.43;
    QTest::newRow("C35") << QByteArray("C35") << 16.7000008f << 1.57;
    QTest::newRow("C40") << QByteArray("C40") << 19.1000004f << 1.71;
    QTest::newRow("C15") << QByteArray("C15") << 7.19999981f << 0.91;
}

void TestCalculateSlab::concreteLookup()
{
    QFETCH(QByteArray, text);
    QFETCH(float, fc);
    QFETCH(double, ft);

    const ConcreteGrade* row = FindConcreteGrade(text.toStdString());
    QVERIFY(row);
    QCOMPARE(QByteArray(row->Grade), text);
    // bit_cast to 32 bits needs fc to be a 4-byte float; the ft check below needs an 8-byte value.
    QCOMPARE(std::bit_cast<std::uint32_t>(row->fc), std::bit_cast<std::uint32_t>(fc));
    QCOMPARE(std::bit_cast<std::uint64_t>(row->ft), std::bit_cast<std::uint64_t>(ft));
}

void TestCalculateSlab::steelLookup_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<float>("fy");
    QTest::addColumn<double>("xiB");

    // The fy values are whole numbers, which a float holds exactly.
    QTest::newRow("HPB235") << QByteArray("HPB235") << 210.0f << 0.614;
    QTest::newRow("HRB335") << QByteArray("HRB335") << 300.0f << 0.55;
    QTest::newRow("HRB400") << QByteArray("HRB400") << 360.0f << 0.518;
}

void TestCalculateSlab::steelLookup()
{
    QFETCH(QByteArray, text);
    QFETCH(float, fy);
    QFETCH(double, xiB);

    const SteelGrade* row = FindSteelGrade(text.toStdString());
    QVERIFY(row);
    QCOMPARE(QByteArray(row->Grade), text);
    QCOMPARE(std::bit_cast<std::uint32_t>(row->fy), std::bit_cast<std::uint32_t>(fy));
    QCOMPARE(std::bit_cast<std::uint64_t>(row->xiB), std::bit_cast<std::uint64_t>(xiB));
}

// Only the exact text matches: no case folding, no trimming, no other forms of
// the characters. Neither table has a row for any of these.
void TestCalculateSlab::unmatchedGradeTexts_data()
{
    // A text that must match no row of either table.
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("lower-case c20") << QByteArray("c20");
    QTest::newRow("C20 with a trailing blank") << QByteArray("C20 ");
    QTest::newRow("C20 with a leading blank") << QByteArray(" C20");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("full-width C20") << QByteArray("Ｃ２０");
    // The explicit length keeps the trailing NUL as a fourth byte.
    QTest::newRow("C20 with an embedded NUL") << QByteArray("C20\0", 4);
    QTest::newRow("C2, a prefix of C20") << QByteArray("C2");
    QTest::newRow("C31") << QByteArray("C31");
    QTest::newRow("HRB500") << QByteArray("HRB500");
    QTest::newRow("lower-case hrb335") << QByteArray("hrb335");
    QTest::newRow("HRB335 with a trailing blank") << QByteArray("HRB335 ");
    QTest::newRow("HPB 235 with a blank inside") << QByteArray("HPB 235");
}

void TestCalculateSlab::unmatchedGradeTexts()
{
    QFETCH(QByteArray, text);
    const std::string grade = text.toStdString();
    // Checks that the conversion kept every byte, so the embedded-NUL row really reaches the
    // lookups as four characters rather than "C20".
    QCOMPARE(grade.size(), std::size_t(text.size()));
    QVERIFY(!FindConcreteGrade(grade));
    QVERIFY(!FindSteelGrade(grade));
}

// Which symbol each stop names is checked where the user reads it, in the
// report of a stop; here only that no two quantities share one and none is
// empty, so that a report never leaves the place of a stop in doubt.
void TestCalculateSlab::quantitySymbolsAreDistinct()
{
    QSet<QString> seen;
    // Walks every enumerator by its integer value, from qz through rho.
    for (int q = int(Q::qz); q <= int(Q::rho); ++q) {
        const QString symbol = QString::fromUtf8(QuantitySymbol(static_cast<Q>(q)));
        // "?" is rejected along with the empty text.
        QVERIFY2(!symbol.isEmpty() && symbol != u"?", qPrintable(QString::number(q)));
        QVERIFY2(!seen.contains(symbol), qPrintable(symbol));
        seen.insert(symbol);
    }
}

void TestCalculateSlab::loadAndMomentStages_data()
{
    QTest::addColumn<SlabInput>("input");
    QTest::addColumn<ExpectedStages>("expected");

    // G holds qz and qy once each. With Bk negated in the row "Bk -3300", both change sign and G
    // falls to 7.640909 − 2 × (0.909091 + 0.831818) = 4.159091.
    QTest::newRow("default inputs")
        << Defaults()
        << ExpectedStages{Exact(0.909090936f), Exact(0.831818163f), Exact(2.74499989f),
                          Exact(0.0311999992f), Exact(7.64090919f), Exact(6.94949913f),
                          Exact(3.72617269f), Exact(2.65274358f), Exact(13.3284149f)};
    // Hzq 0 makes qz exactly 0, and G drops by the same 0.909091, from 7.640909 to 6.731818. Ff
    // 1.5 raises Mw from 3.726 to 5.942.
    QTest::newRow("no left wall, Ff 1.5")
        << With([](SlabInput& in) { in.Hzq = 0; in.Ff = 1.5f; })
        << ExpectedStages{Exact(0.0f), Exact(0.831818163f), Exact(2.74499989f),
                          Exact(0.0311999992f), Exact(6.7318182f), Exact(6.1226697f),
                          Exact(5.94233274f), Exact(2.65274358f), Exact(14.7177458f)};
    // e grows with Bb: 0.0312 at 240, 0.0390 at 300 and 0.0481 at 370, and it is exactly 0 at Bb
    // 0.
    QTest::newRow("Qg 1.4, Qp 3, Bb 300, Ff 1.5: every rounding shows")
        << Discriminating1()
        << ExpectedStages{Exact(0.909090936f), Exact(0.831818163f), Exact(2.74499989f),
                          Exact(0.0390000008f), Exact(3.14090919f), Exact(2.89300537f),
                          Exact(5.98206568f), Exact(3.22375417f), Exact(12.0988255f)};
    QTest::newRow("Qg 1.4, Qp 3, Bb 370, H 133.3: every rounding shows")
        << Discriminating2()
        << ExpectedStages{Exact(0.909090936f), Exact(0.831818163f), Exact(2.74499989f),
                          Exact(0.0480999984f), Exact(3.14090919f), Exact(2.9356575f),
                          Exact(3.78184128f), Exact(3.27128267f), Exact(9.98878098f)};
    // Pq, e, Mw and Mp do not depend on Bk and keep their default bits. Mg is only checked for
    // presence.
    QTest::newRow("Bk -3300")
        << With([](SlabInput& in) { in.Bk = -3300; })
        << ExpectedStages{Shown("-0.9090909"), Shown("-0.8318182"), Exact(2.74499989f),
                          Exact(0.0311999992f), Shown("4.159091"), Present(),
                          Exact(3.72617269f), Exact(2.65274358f), Shown("10.16166")};
    QTest::newRow("Bb 0: span is L alone")
        << With([](SlabInput& in) { in.Bb = 0; })
        << ExpectedStages{Exact(0.909090936f), Exact(0.831818163f), Exact(2.74499989f),
                          Exact(0.0f), Exact(7.64090919f), Shown("6.601746"),
                          Shown("3.6234"), Shown("2.52"), Shown("12.74515")};
    // A lever arm that is too wide gives a negative Mw of −34.08 and a negative M. These stages
    // accept negative moments without stopping.
    QTest::newRow("Bqq 4000: negative front-wall lever arm")
        << With([](SlabInput& in) { in.Bqq = 4000; })
        << ExpectedStages{Exact(0.909090936f), Exact(0.831818163f), Present(),
                          Exact(0.0311999992f), Exact(7.64090919f), Exact(6.94949913f),
                          Shown("-34.08398"), Exact(2.65274358f), Shown("-24.48174")};
    QTest::newRow("L 0: span is e alone")
        << With([](SlabInput& in) { in.L = 0; })
        << ExpectedStages{Exact(0.909090936f), Exact(0.831818163f), Exact(2.74499989f),
                          Exact(0.0311999992f), Exact(7.64090919f), Present(),
                          Present(), Present(), Shown("-0.2204609")};
    // The infinity passes through both stages; stops_data shows the full calculation then stopping
    // at γs.
    QTest::newRow("Bzq +inf: infinite, no stop in these stages")
        << With([](SlabInput& in) { in.Bzq = kInf; })
        << ExpectedStages{Exact(kInf), Exact(0.831818163f), Exact(2.74499989f),
                          Exact(0.0311999992f), Exact(kInf), Exact(kInf),
                          Exact(3.72617269f), Exact(2.65274358f), Exact(kInf)};
}

void TestCalculateSlab::loadAndMomentStages()
{
    QFETCH(SlabInput, input);
    QFETCH(ExpectedStages, expected);

    // A StageOutcome holds either the stage's value or a CalcFailure. A null get_if means the
    // stage stopped, and QVERIFY then ends the row.
    const StageOutcome<Loads> loadsOutcome = ComputeLoads(input);
    const Loads* loads = std::get_if<Loads>(&loadsOutcome);
    QVERIFY(loads);
    CheckValue("qz", loads->qz, expected.qz);
    CheckValue("qy", loads->qy, expected.qy);
    CheckValue("Pq", loads->Pq, expected.Pq);
    CheckValue("e", loads->e, expected.e);
    CheckValue("G", loads->G, expected.G);
    // CheckValue does not end the test, so the moment stage is skipped once a load is wrong, since
    // its values would only repeat that error.
    if (QTest::currentTestFailed())
        return;

    const StageOutcome<DesignMoment> momentOutcome = ComputeDesignMoment(input, *loads);
    const DesignMoment* moment = std::get_if<DesignMoment>(&momentOutcome);
    QVERIFY(moment);
    CheckValue("Mg", moment->Mg, expected.Mg);
    CheckValue("Mw", moment->Mw, expected.Mw);
    CheckValue("Mp", moment->Mp, expected.Mp);
    CheckValue("M", moment->M, expected.M);
}

// αs and γs are not results; the section stage gives them.
void TestCalculateSlab::sectionStage_data()
{
    QTest::addColumn<SlabInput>("input");
    QTest::addColumn<ExpectedSection>("expected");

    // With h0 = 95: αs = 13.3284149e6 / (9.6 × 1000 × 95²) = 0.1538367, and As = 13.3284149e6 /
    // (210 × 0.9160308 × 95) = 729.3324.
    QTest::newRow("C20 HPB235 (defaults)")
        << Defaults() << ExpectedSection{Shown("0.1538367"), Shown("0.9160308"), Shown("729.3324")};
    // Only fy changes, so αs and γs keep their values and As scales by 210/360: 729.3324 × 210 /
    // 360 = 425.4439.
    QTest::newRow("C20 HRB400")
        << With([](SlabInput& in) { in.SteelGradeText = "HRB400"; })
        << ExpectedSection{Shown("0.1538367"), Shown("0.9160308"), Shown("425.4439")};
    QTest::newRow("C30 HRB335")
        << With([](SlabInput& in) { in.ConcreteGradeText = "C30"; in.SteelGradeText = "HRB335"; })
        << ExpectedSection{Shown("0.103275"), Shown("0.945379"), Shown("494.6838")};
    QTest::newRow("Qg 1.4, Qp 3, Bb 300, Ff 1.5, C25 HRB335: every rounding shows")
        << Discriminating1() << ExpectedSection{Exact(0.112654634f), Exact(0.94008261f), Exact(451.577545f)};
    QTest::newRow("Qg 1.4, Qp 3, Bb 370, H 133.3, C35 HRB400: every rounding shows")
        << Discriminating2() << ExpectedSection{Exact(0.0509963445f), Exact(0.973816216f), Exact(263.090118f)};
    // h0 = 55, so αs = 13.3284149e6 / (9.6e3 × 3025) = 0.4589674, still below 0.5.
    QTest::newRow("H 80")
        << With([](SlabInput& in) { in.H = 80; })
        << ExpectedSection{Shown("0.4589674"), Shown("0.643235"), Shown("1794.018")};
    QTest::newRow("H 200 C40 HRB400")
        << With([](SlabInput& in) { in.H = 200; in.ConcreteGradeText = "C40"; in.SteelGradeText = "HRB400"; })
        << ExpectedSection{Shown("0.02278605"), Shown("0.9884741"), Shown("214.029")};
    // A negative M gives a negative αs, so the quantity under the square root exceeds 1 and γs
    // rises above 1.
    QTest::newRow("Qg -20: negative moment, gammaS above 1")
        << With([](SlabInput& in) { in.Qg = -20; })
        << ExpectedSection{Shown("-0.1180511"), Shown("1.055901"), Shown("-485.5372")};
    // h0 = −75. Its square is positive, so αs keeps its sign, while As, divided by h0 itself,
    // turns negative.
    QTest::newRow("H -50: negative h0")
        << With([](SlabInput& in) { in.H = -50; })
        << ExpectedSection{Shown("0.2468225"), Shown("0.8557931"), Shown("-988.8471")};
    // With M exactly 0, αs is 0, γs is exactly 1 and As is 0.
    QTest::newRow("M 0 (L, Bb, Bqq 0)")
        << With([](SlabInput& in) { in.L = 0; in.Bb = 0; in.Bqq = 0; })
        << ExpectedSection{Exact(0.0f), Exact(1.0f), Exact(0.0f)};
}

void TestCalculateSlab::sectionStage()
{
    QFETCH(SlabInput, input);
    QFETCH(ExpectedSection, expected);

    // The stages run in order because ComputeSection needs the M that the moment stage gives.
    const StageOutcome<Loads> loads = ComputeLoads(input);
    QVERIFY(std::holds_alternative<Loads>(loads));
    const StageOutcome<DesignMoment> moment = ComputeDesignMoment(input, std::get<Loads>(loads));
    QVERIFY(std::holds_alternative<DesignMoment>(moment));
    // ComputeSection takes the strengths as numbers, so the grades are looked up here.
    const ConcreteGrade* concrete = FindConcreteGrade(input.ConcreteGradeText);
    const SteelGrade* steel = FindSteelGrade(input.SteelGradeText);
    QVERIFY(concrete && steel);

    const StageOutcome<Section> outcome = ComputeSection(input, std::get<DesignMoment>(moment).M, concrete->fc, steel->fy);
    const Section* section = std::get_if<Section>(&outcome);
    QVERIFY(section);
    CheckValue("alphaS", section->alphaS, expected.alphaS);
    CheckValue("gammaS", section->gammaS, expected.gammaS);
    CheckValue("As", section->As, expected.As);
}

// αs exactly 0.5 leaves a square root of 0 and goes on; the next 32-bit αs
// above it stops at the square root. With h0 = 100 mm and fc = 1 N/mm², αs is
// M / 10 exactly.
void TestCalculateSlab::alphaSBoundary()
{
    // With H 125, h0 = 100, in line with the rows where H 25 leaves no effective depth.
    SlabInput input = Defaults();
    input.H = 125;

    // With M 5, fc 1 and fy 200, αs is exactly 0.5 and γs 0.5, so As = 5e6 / (200 × 0.5 × 100) =
    // 500.
    const StageOutcome<Section> atHalf = ComputeSection(input, 5.0f, 1.0f, 200.0f);
    const Section* section = std::get_if<Section>(&atHalf);
    QVERIFY(section);
    QCOMPARE(std::bit_cast<std::uint32_t>(section->alphaS), std::bit_cast<std::uint32_t>(0.5f));
    QCOMPARE(std::bit_cast<std::uint32_t>(section->gammaS), std::bit_cast<std::uint32_t>(0.5f));
    QCOMPARE(std::bit_cast<std::uint32_t>(section->As), std::bit_cast<std::uint32_t>(500.0f));

    // nextafter gives the next float above 5, so αs lands just above 0.5 and the quantity under
    // the root goes negative.
    const StageOutcome<Section> aboveHalf = ComputeSection(input, std::nextafter(5.0f, 6.0f), 1.0f, 200.0f);
    const CalcFailure* failure = std::get_if<CalcFailure>(&aboveHalf);
    QVERIFY(failure);
    QCOMPARE(*failure, (CalcFailure{Kind::InvalidOperation, Q::gammaS}));
}

void TestCalculateSlab::completeResults_data()
{
    QTest::addColumn<SlabInput>("input");
    QTest::addColumn<ExpectedResults>("expected");

    // Shared values for rows whose change reaches only later results.
    const Expected G = Exact(7.64090919f);
    const Expected M = Exact(13.3284149f);
    const Expected rhoMin = Shown("0.2357143");
    const Expected rhoMax = Shown("2.806857");

    // The 64-bit sum for M lies halfway between two 32-bit values; the even
    // one, 13.3284149, is shown as 13.32841.
    QTest::newRow("default inputs") << Defaults() << DefaultResults();
    // 0.45 × 1.1 / 360 × 100 = 0.1375 is below 0.2, so rhoMin takes 0.2.
    QTest::newRow("C20 HRB400: rhoMin falls back to 0.2")
        << With([](SlabInput& in) { in.SteelGradeText = "HRB400"; })
        << ExpectedResults{G, M, Shown("425.4439"), Shown("0.2"), Shown("1.381333"), Shown("0.4478357")};
    QTest::newRow("C30 HRB335")
        << With([](SlabInput& in) { in.ConcreteGradeText = "C30"; in.SteelGradeText = "HRB335"; })
        << ExpectedResults{G, M, Shown("494.6838"), Shown("0.2145"), Shown("2.621667"), Shown("0.5207198")};
    QTest::newRow("no left wall, Ff 1.5")
        << With([](SlabInput& in) { in.Hzq = 0; in.Ff = 1.5f; })
        << ExpectedResults{Exact(6.7318182f), Exact(14.7177458f), Present(), rhoMin, rhoMax, Present()};
    QTest::newRow("Qg 1.4, Qp 3, Bb 300, Ff 1.5, C25 HRB335: every rounding shows")
        << Discriminating1()
        << ExpectedResults{Exact(3.14090919f), Exact(12.0988255f), Exact(451.577545f),
                           Exact(0.200000003f), Exact(2.18166661f), Exact(0.475344777f)};
    QTest::newRow("Qg 1.4, Qp 3, Bb 370, H 133.3, C35 HRB400: every rounding shows")
        << Discriminating2()
        << ExpectedResults{Exact(3.14090919f), Exact(9.98878098f), Exact(263.090118f),
                           Exact(0.200000003f), Exact(2.40294456f), Exact(0.242927164f)};
    // Every result but the two limits is exactly 0. The limits still come from the grades.
    QTest::newRow("every load zero")
        << WithoutLoads("C20", "HPB235")
        << ExpectedResults{Exact(0.0f), Exact(0.0f), Exact(0.0f), rhoMin, rhoMax, Exact(0.0f)};
    QTest::newRow("M 0 (L, Bb, Bqq 0)")
        << With([](SlabInput& in) { in.L = 0; in.Bb = 0; in.Bqq = 0; })
        << ExpectedResults{G, Exact(0.0f), Exact(0.0f), rhoMin, rhoMax, Exact(0.0f)};
    QTest::newRow("Bk -3300")
        << With([](SlabInput& in) { in.Bk = -3300; })
        << ExpectedResults{Shown("4.159091"), Shown("10.16166"), Present(), rhoMin, rhoMax, Present()};
    QTest::newRow("Bb 0")
        << With([](SlabInput& in) { in.Bb = 0; })
        << ExpectedResults{G, Shown("12.74515"), Present(), rhoMin, rhoMax, Present()};
    QTest::newRow("Bqq 4000")
        << With([](SlabInput& in) { in.Bqq = 4000; })
        << ExpectedResults{G, Shown("-24.48174"), Present(), rhoMin, rhoMax, Present()};
    QTest::newRow("L 0")
        << With([](SlabInput& in) { in.L = 0; })
        << ExpectedResults{G, Shown("-0.2204609"), Present(), rhoMin, rhoMax, Present()};
    // Negative loads run through every stage, giving a negative As and a negative rho with no
    // stop.
    QTest::newRow("Qg -50: negative load")
        << With([](SlabInput& in) { in.Qg = -50; })
        << ExpectedResults{Shown("-48.25909"), Shown("-37.51331"), Shown("-1589.489"), rhoMin, rhoMax, Shown("-1.673146")};
    QTest::newRow("Qg -20: negative moment")
        << With([](SlabInput& in) { in.Qg = -20; })
        << ExpectedResults{Shown("-18.25909"), Shown("-10.22795"), Shown("-485.5372"), rhoMin, rhoMax, Shown("-0.5110918")};
    // rho 3.261851 exceeds rhoMax 2.806857, yet the calculation completes: the limits are
    // reported, not applied.
    QTest::newRow("H 80: rho above rhoMax, no remark")
        << With([](SlabInput& in) { in.H = 80; })
        << ExpectedResults{G, M, Shown("1794.018"), rhoMin, rhoMax, Shown("3.261851")};
    QTest::newRow("H 200 C40 HRB400: rho below rhoMin, no remark")
        << With([](SlabInput& in) { in.H = 200; in.ConcreteGradeText = "C40"; in.SteelGradeText = "HRB400"; })
        << ExpectedResults{G, M, Shown("214.029"), Shown("0.21375"), Shown("2.748278"), Shown("0.1223023")};
    QTest::newRow("H -50: negative h0")
        << With([](SlabInput& in) { in.H = -50; })
        << ExpectedResults{G, M, Shown("-988.8471"), rhoMin, rhoMax, Shown("1.318463")};
    // An infinite h0 makes αs = M / ∞ = 0, γs 1 and As = M / (fy × ∞) = 0.
    QTest::newRow("H +inf: no steel needed")
        << With([](SlabInput& in) { in.H = kInf; })
        << ExpectedResults{G, M, Exact(0.0f), rhoMin, rhoMax, Exact(0.0f)};
}

void TestCalculateSlab::completeResults()
{
    QFETCH(SlabInput, input);
    QFETCH(ExpectedResults, expected);

    const SlabCalculation calculation = CalculateSlab(input);
    // QFAIL ends the row here, so a stop is reported with its kind and quantity instead of as a
    // run of absent results.
    if (calculation.failure)
        QFAIL(qPrintable(QStringLiteral("stopped: %1").arg(Describe(*calculation.failure))));
    CheckShape(calculation);
    CheckResults(calculation.result, expected);
}

void TestCalculateSlab::stops_data()
{
    QTest::addColumn<SlabInput>("input");
    QTest::addColumn<ExpectedResults>("expected");
    QTest::addColumn<CalcFailure>("failure");

    // For stops inside the loads stage, where no result is stored yet.
    const ExpectedResults none{};
    const ExpectedResults defaultGM = DefaultMomentOnly();
    // For stops inside the moment stage, after G is stored.
    const ExpectedResults defaultG{Exact(7.64090919f), Absent(), Absent(), Absent(), Absent(), Absent()};
    const ExpectedResults infiniteGM{Exact(kInf), Exact(kInf), Absent(), Absent(), Absent(), Absent()};
    // Builders for rows that change only one grade text.
    const auto concrete = [](const char* text) { return With([=](SlabInput& in) { in.ConcreteGradeText = text; }); };
    const auto steel = [](const char* text) { return With([=](SlabInput& in) { in.SteelGradeText = text; }); };

    // Grade texts that match no row: a zero strength becomes a zero divisor.
    QTest::newRow("concrete c20") << concrete("c20") << defaultGM << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    QTest::newRow("concrete C20 with a trailing blank") << concrete("C20 ") << defaultGM << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    QTest::newRow("concrete C20 with a leading blank") << concrete(" C20") << defaultGM << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    QTest::newRow("concrete empty") << concrete("") << defaultGM << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    QTest::newRow("concrete full-width C20") << concrete("Ｃ２０") << defaultGM << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    // An unmatched steel leaves fy 0, which is first used as a divisor at As.
    QTest::newRow("steel HRB500") << steel("HRB500") << defaultGM << CalcFailure{Kind::DivisionByZero, Q::As};
    QTest::newRow("steel hrb335") << steel("hrb335") << defaultGM << CalcFailure{Kind::DivisionByZero, Q::As};
    // αs comes before As, so the concrete's zero divisor is the one reported.
    QTest::newRow("both grades unmatched")
        << With([](SlabInput& in) { in.ConcreteGradeText = "c20"; in.SteelGradeText = "hrb335"; })
        << defaultGM << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    const ExpectedResults zeroGM{Exact(0.0f), Exact(0.0f), Absent(), Absent(), Absent(), Absent()};
    // With M 0 the division becomes 0 / 0, which counts as InvalidOperation, not DivisionByZero.
    QTest::newRow("every load zero, concrete c20: 0/0")
        << WithoutLoads("c20", "HPB235") << zeroGM << CalcFailure{Kind::InvalidOperation, Q::alphaS};
    QTest::newRow("every load zero, steel hrb335: 0/0")
        << WithoutLoads("C20", "hrb335") << zeroGM << CalcFailure{Kind::InvalidOperation, Q::As};

    // Finite inputs in the load and moment stages.
    QTest::newRow("Bk 0")
        << With([](SlabInput& in) { in.Bk = 0; }) << none << CalcFailure{Kind::DivisionByZero, Q::qz};
    QTest::newRow("Bk 0 without the left wall: 0/0")
        << With([](SlabInput& in) { in.Bk = 0; in.Hzq = 0; }) << none << CalcFailure{Kind::InvalidOperation, Q::qz};
    // Each width times 1e38 exceeds the largest float, about 3.4e38.
    QTest::newRow("Gq 1e38, Bzq 10000: qz overflows")
        << With([](SlabInput& in) { in.Gq = 1e38f; in.Bzq = 10000; }) << none << CalcFailure{Kind::Overflow, Q::qz};
    QTest::newRow("Gq 1e38, Byq 20000: qy overflows")
        << With([](SlabInput& in) { in.Gq = 1e38f; in.Byq = 20000; }) << none << CalcFailure{Kind::Overflow, Q::qy};
    QTest::newRow("Gq 1e38, Bqq 10000: Pq overflows")
        << With([](SlabInput& in) { in.Gq = 1e38f; in.Bqq = 10000; }) << none << CalcFailure{Kind::Overflow, Q::Pq};
    QTest::newRow("Qg 3.4e38, Gq 1e38, Bzq 1000: G overflows")
        << With([](SlabInput& in) { in.Qg = 3.4e38f; in.Gq = 1e38f; in.Bzq = 1000; })
        << none << CalcFailure{Kind::Overflow, Q::G};
    // Next to 3e38, the other loads are too small to change G's bits; 3.00000001e38f is the float
    // nearest 3e38.
    QTest::newRow("Qg 3e38, L 12000: Mg overflows")
        << With([](SlabInput& in) { in.Qg = 3e38f; in.L = 12000; })
        << ExpectedResults{Exact(3.00000001e38f), Absent(), Absent(), Absent(), Absent(), Absent()}
        << CalcFailure{Kind::Overflow, Q::Mg};
    QTest::newRow("Ff 3e38: Mw overflows")
        << With([](SlabInput& in) { in.Ff = 3e38f; }) << defaultG << CalcFailure{Kind::Overflow, Q::Mw};
    QTest::newRow("Qp 3e38, L 2000: Mp overflows")
        << With([](SlabInput& in) { in.Qp = 3e38f; in.L = 2000; }) << defaultG << CalcFailure{Kind::Overflow, Q::Mp};
    // Mg and Mp are each finite; only their sum passes the largest float.
    QTest::newRow("Qg 2e38, Qp 2e38: M overflows")
        << With([](SlabInput& in) { in.Qg = 2e38f; in.Qp = 2e38f; })
        << ExpectedResults{Exact(2e38f), Absent(), Absent(), Absent(), Absent(), Absent()}
        << CalcFailure{Kind::Overflow, Q::M};

    // Finite inputs in the section.
    QTest::newRow("H 25: no effective depth")
        << With([](SlabInput& in) { in.H = 25; }) << defaultGM << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    // Both the h0 divisor and fy are 0, and the αs check comes first.
    QTest::newRow("H 25 with steel hrb335: the earlier check point reports")
        << With([](SlabInput& in) { in.H = 25; in.SteelGradeText = "hrb335"; })
        << defaultGM << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    // h0 is about 1.9e-6 and its square about 3.6e-12, so dividing a finite M of order 1e30 by it
    // leaves the float range. M itself is only checked for presence.
    QTest::newRow("Qg 1e30, H just above 25: alphaS overflows")
        << With([](SlabInput& in) { in.Qg = 1e30f; in.H = std::nextafter(25.0f, 26.0f); })
        << ExpectedResults{Exact(1e30f), Present(), Absent(), Absent(), Absent(), Absent()}
        << CalcFailure{Kind::Overflow, Q::alphaS};
    // h0 = 45: αs ≈ 13.3284149e6 / (9.6e3 × 2025) ≈ 0.686, above 0.5.
    QTest::newRow("H 70: alphaS above 0.5")
        << With([](SlabInput& in) { in.H = 70; }) << defaultGM << CalcFailure{Kind::InvalidOperation, Q::gammaS};
    // The zero fy is never reached, because the square root stops first.
    QTest::newRow("H 70 with steel hrb335: the square root reports")
        << With([](SlabInput& in) { in.H = 70; in.SteelGradeText = "hrb335"; })
        << defaultGM << CalcFailure{Kind::InvalidOperation, Q::gammaS};
    // h0 = −5 squares to 25, which makes αs about 55.5.
    QTest::newRow("H 20: tiny negative h0")
        << With([](SlabInput& in) { in.H = 20; }) << defaultGM << CalcFailure{Kind::InvalidOperation, Q::gammaS};

    // Infinite inputs.
    QTest::newRow("Bzq +inf: infinite moment, stops at the square root")
        << With([](SlabInput& in) { in.Bzq = kInf; }) << infiniteGM << CalcFailure{Kind::InvalidOperation, Q::gammaS};
    QTest::newRow("Qg +inf: infinite moment, stops at the square root")
        << With([](SlabInput& in) { in.Qg = kInf; }) << infiniteGM << CalcFailure{Kind::InvalidOperation, Q::gammaS};
    // αs is −∞, so the root and γs are +∞, and As divides −∞ by an infinite divisor.
    QTest::newRow("Qg -inf: -inf / inf at As")
        << With([](SlabInput& in) { in.Qg = -kInf; })
        << ExpectedResults{Exact(-kInf), Exact(-kInf), Absent(), Absent(), Absent(), Absent()}
        << CalcFailure{Kind::InvalidOperation, Q::As};
    QTest::newRow("Bzq +inf, Hzq 0: inf * 0 in qz")
        << With([](SlabInput& in) { in.Bzq = kInf; in.Hzq = 0; }) << none << CalcFailure{Kind::InvalidOperation, Q::qz};
    QTest::newRow("Bzq +inf, Bk +inf: inf / inf in qz")
        << With([](SlabInput& in) { in.Bzq = kInf; in.Bk = kInf; }) << none << CalcFailure{Kind::InvalidOperation, Q::qz};
    QTest::newRow("Byq +inf, Hyq 0: inf * 0 in qy")
        << With([](SlabInput& in) { in.Byq = kInf; in.Hyq = 0; }) << none << CalcFailure{Kind::InvalidOperation, Q::qy};
    QTest::newRow("Bqq +inf, Hqq 0: inf * 0 in Pq")
        << With([](SlabInput& in) { in.Bqq = kInf; in.Hqq = 0; }) << none << CalcFailure{Kind::InvalidOperation, Q::Pq};
    QTest::newRow("Qg -inf, Bzq +inf: inf - inf in G")
        << With([](SlabInput& in) { in.Qg = -kInf; in.Bzq = kInf; }) << none << CalcFailure{Kind::InvalidOperation, Q::G};
    // G is stored before the span is formed, so only the moment stage is affected.
    QTest::newRow("L +inf, Bb -inf: inf - inf in the span")
        << With([](SlabInput& in) { in.L = kInf; in.Bb = -kInf; }) << defaultG << CalcFailure{Kind::InvalidOperation, Q::Mg};
    QTest::newRow("Qg +inf, L 0, Bb 0: 0 * inf in Mg")
        << With([](SlabInput& in) { in.Qg = kInf; in.L = 0; in.Bb = 0; })
        << ExpectedResults{Exact(kInf), Absent(), Absent(), Absent(), Absent(), Absent()}
        << CalcFailure{Kind::InvalidOperation, Q::Mg};
    QTest::newRow("Hqc +inf, L 100, Bb 0: zero lever arm * inf in Mw")
        << With([](SlabInput& in) { in.Hqc = kInf; in.L = 100; in.Bb = 0; })
        << defaultG << CalcFailure{Kind::InvalidOperation, Q::Mw};
    QTest::newRow("Hqc +inf, Ff -inf: inf - inf in Mw")
        << With([](SlabInput& in) { in.Hqc = kInf; in.Ff = -kInf; }) << defaultG << CalcFailure{Kind::InvalidOperation, Q::Mw};
    QTest::newRow("Qp +inf, L 0, Bb 0: 0 * inf in Mp")
        << With([](SlabInput& in) { in.Qp = kInf; in.L = 0; in.Bb = 0; })
        << defaultG << CalcFailure{Kind::InvalidOperation, Q::Mp};
    QTest::newRow("Qg +inf, Qp -inf: inf - inf in M")
        << With([](SlabInput& in) { in.Qg = kInf; in.Qp = -kInf; })
        << ExpectedResults{Exact(kInf), Absent(), Absent(), Absent(), Absent(), Absent()}
        << CalcFailure{Kind::InvalidOperation, Q::M};
    // fc 0 times an infinite h0 squared is 0 × ∞.
    QTest::newRow("H +inf, concrete c20: inf * 0 in alphaS")
        << With([](SlabInput& in) { in.H = kInf; in.ConcreteGradeText = "c20"; })
        << defaultGM << CalcFailure{Kind::InvalidOperation, Q::alphaS};
    QTest::newRow("H +inf, steel hrb335: 0 * inf in the divisor of As")
        << With([](SlabInput& in) { in.H = kInf; in.SteelGradeText = "hrb335"; })
        << defaultGM << CalcFailure{Kind::InvalidOperation, Q::As};

    // A NaN, which the main window never produces, carries an unmatched grade
    // through the section without a zero divisor signalling.
    const ExpectedResults nanGM{NotANumber(), NotANumber(), Absent(), Absent(), Absent(), Absent()};
    // Both rows stop at As as InvalidOperation, though only the concrete is unmatched in the first
    // and only the steel in the second.
    QTest::newRow("Qg NaN, concrete c20")
        << With([](SlabInput& in) { in.Qg = kNaN; in.ConcreteGradeText = "c20"; })
        << nanGM << CalcFailure{Kind::InvalidOperation, Q::As};
    QTest::newRow("Qg NaN, steel hrb335")
        << With([](SlabInput& in) { in.Qg = kNaN; in.SteelGradeText = "hrb335"; })
        << nanGM << CalcFailure{Kind::InvalidOperation, Q::As};
}

void TestCalculateSlab::stops()
{
    QFETCH(SlabInput, input);
    QFETCH(ExpectedResults, expected);
    QFETCH(CalcFailure, failure);

    const SlabCalculation calculation = CalculateSlab(input);
    // Ends the row before the stop is read when there is none.
    QVERIFY2(calculation.failure.has_value(), "the calculation did not stop");
    QCOMPARE(*calculation.failure, failure);
    CheckShape(calculation);
    CheckResults(calculation.result, expected);
}

// rhoMin and rhoMax depend on the pair of grades alone.
void TestCalculateSlab::ratioLimits_data()
{
    QTest::addColumn<QByteArray>("concrete");
    QTest::addColumn<QByteArray>("steel");
    QTest::addColumn<QByteArray>("rhoMin");
    QTest::addColumn<QByteArray>("rhoMax");

    // Every pairing of the six concretes with the three steels, 18 pairs. C20 HPB235: rhoMin =
    // 0.45 × 1.1 / 210 × 100 = 0.2357143 and rhoMax = 0.614 × 9.6 / 210 × 100 = 2.806857.
    const struct {
        const char* concrete;
        const char* steel;
        const char* rhoMin;
        const char* rhoMax;
    } pairs[] = {
        {"C15", "HPB235", "0.2", "2.105143"},        {"C15", "HRB335", "0.2", "1.32"},
        {"C15", "HRB400", "0.2", "1.036"},           {"C20", "HPB235", "0.2357143", "2.806857"},
        {"C20", "HRB335", "0.2", "1.76"},            {"C20", "HRB400", "0.2", "1.381333"},
        {"C25", "HPB235", "0.2721429", "3.479333"},  {"C25", "HRB335", "0.2", "2.181667"},
        {"C25", "HRB400", "0.2", "1.712278"},        {"C30", "HPB235", "0.3064286", "4.181047"},
        {"C30", "HRB335", "0.2145", "2.621667"},     {"C30", "HRB400", "0.2", "2.057611"},
        {"C35", "HPB235", "0.3364286", "4.882762"},  {"C35", "HRB335", "0.2355", "3.061667"},
        {"C35", "HRB400", "0.2", "2.402945"},        {"C40", "HPB235", "0.3664286", "5.584476"},
        {"C40", "HRB335", "0.2565", "3.501667"},     {"C40", "HRB400", "0.21375", "2.748278"},
    };
    // Each row is named by its two grade texts.
    for (const auto& pair : pairs)
        QTest::addRow("%s %s", pair.concrete, pair.steel)
            << QByteArray(pair.concrete) << QByteArray(pair.steel) << QByteArray(pair.rhoMin) << QByteArray(pair.rhoMax);
}

void TestCalculateSlab::ratioLimits()
{
    QFETCH(QByteArray, concrete);
    QFETCH(QByteArray, steel);
    QFETCH(QByteArray, rhoMin);
    QFETCH(QByteArray, rhoMax);

    // The default inputs, and inputs that change every other result.
    const SlabInput inputs[] = {
        Defaults(),
        With([](SlabInput& in) { in.H = 200; in.Qg = -50; in.L = 900; in.Bk = 2000; }),
    };
    // Taken by copy, so setting the grade texts leaves the array as it was.
    for (SlabInput input : inputs) {
        input.ConcreteGradeText = concrete.toStdString();
        input.SteelGradeText = steel.toStdString();
        const SlabCalculation calculation = CalculateSlab(input);
        // Both inputs must run to the end for every pair, or the limits would be absent.
        QVERIFY(!calculation.failure);
        CheckShape(calculation);
        CheckValue("rhoMin", calculation.result.rhoMin, Shown(rhoMin.constData()));
        CheckValue("rhoMax", calculation.result.rhoMax, Shown(rhoMax.constData()));
        // Stops after the first input that fails, so the second does not add its own messages.
        if (QTest::currentTestFailed())
            return;
    }
}

// Each call starts afresh: nothing of the call before it remains.
void TestCalculateSlab::noCarryOver_data()
{
    QTest::addColumn<SlabInput>("first");
    QTest::addColumn<SlabInput>("second");
    QTest::addColumn<CalcFailure>("failure");

    // C30 completes the first call. C31 has no row, so the second must stop as a fresh unmatched
    // grade would, not reuse C30's strength.
    QTest::newRow("C31 after C30")
        << With([](SlabInput& in) { in.ConcreteGradeText = "C30"; })
        << With([](SlabInput& in) { in.ConcreteGradeText = "C31"; })
        << CalcFailure{Kind::DivisionByZero, Q::alphaS};
    QTest::newRow("HRB500 after HRB400")
        << With([](SlabInput& in) { in.SteelGradeText = "HRB400"; })
        << With([](SlabInput& in) { in.SteelGradeText = "HRB500"; })
        << CalcFailure{Kind::DivisionByZero, Q::As};
}

void TestCalculateSlab::noCarryOver()
{
    QFETCH(SlabInput, first);
    QFETCH(SlabInput, second);
    QFETCH(CalcFailure, failure);

    // The first call must complete, so that it uses a grade row before the second call.
    const SlabCalculation before = CalculateSlab(first);
    QVERIFY(!before.failure);
    const SlabCalculation after = CalculateSlab(second);
    QCOMPARE(after.failure, std::optional(failure));
    CheckShape(after);
    // Grades reach only the section, so G and M must still match the defaults, with nothing after
    // them.
    CheckResults(after.result, DefaultMomentOnly());
}

// The same input gives the same results to the last bit and the same stop,
// whatever was calculated in between.
void TestCalculateSlab::repeatable_data()
{
    QTest::addColumn<SlabInput>("input");

    // The rows cover a complete run, negative results, stops at γs and qz, and an infinite input.
    QTest::newRow("default inputs") << Defaults();
    QTest::newRow("Qg -50") << With([](SlabInput& in) { in.Qg = -50; });
    QTest::newRow("H 70, stops at gammaS") << With([](SlabInput& in) { in.H = 70; });
    QTest::newRow("Bzq +inf") << With([](SlabInput& in) { in.Bzq = kInf; });
    QTest::newRow("Gq 1e38, Bzq 10000, stops at qz") << With([](SlabInput& in) { in.Gq = 1e38f; in.Bzq = 10000; });
}

void TestCalculateSlab::repeatable()
{
    QFETCH(SlabInput, input);

    const SlabCalculation first = CalculateSlab(input);
    // The call in between has an unmatched steel and stops, so it exercises a stopped run between
    // the two identical calls.
    const SlabCalculation between = CalculateSlab(With([](SlabInput& in) {
        in.H = 200;
        in.ConcreteGradeText = "C40";
        in.SteelGradeText = "hrb335";
    }));
    QVERIFY(between.failure);
    const SlabCalculation second = CalculateSlab(input);
    CheckShape(first);
    // CheckIdentical compares bits, so any value or stop that differs between the two runs fails.
    CheckIdentical(first, second);
}

// The calculation decides every exception from the values themselves: flags
// that other code left raised, or cleared, change neither the results nor
// the stops.
void TestCalculateSlab::independentOfFpuFlags_data()
{
    QTest::addColumn<bool>("raised");
    QTest::addColumn<SlabInput>("input");
    QTest::addColumn<ExpectedResults>("expected");
    QTest::addColumn<std::optional<CalcFailure>>("failure");

    // One case without a stop and one for each kind of stop: DivisionByZero, Overflow and
    // InvalidOperation.
    const struct {
        const char* name;
        SlabInput input;
        ExpectedResults expected;
        std::optional<CalcFailure> failure;
    } cases[] = {
        {"default inputs", Defaults(), DefaultResults(), std::nullopt},
        {"Bk 0", With([](SlabInput& in) { in.Bk = 0; }), ExpectedResults{}, CalcFailure{Kind::DivisionByZero, Q::qz}},
        {"Gq 1e38, Bzq 10000", With([](SlabInput& in) { in.Gq = 1e38f; in.Bzq = 10000; }), ExpectedResults{},
         CalcFailure{Kind::Overflow, Q::qz}},
        {"H 70", With([](SlabInput& in) { in.H = 70; }), DefaultMomentOnly(), CalcFailure{Kind::InvalidOperation, Q::gammaS}},
    };
    // Each case runs once with every flag raised and once with every flag cleared.
    for (bool raised : {true, false})
        for (const auto& c : cases)
            QTest::addRow("%s, flags %s", c.name, raised ? "all raised" : "clear")
                << raised << c.input << c.expected << c.failure;
}

void TestCalculateSlab::independentOfFpuFlags()
{
    QFETCH(bool, raised);
    QFETCH(SlabInput, input);
    QFETCH(ExpectedResults, expected);
    QFETCH(std::optional<CalcFailure>, failure);

    // Cleared first, so the row starts from a known state, then raised for the "all raised" rows.
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised)
        std::feraiseexcept(FE_ALL_EXCEPT);
    const SlabCalculation calculation = CalculateSlab(input);
    // Cleared again before the checks, so flags left by this run reach neither the comparisons nor
    // later tests.
    std::feclearexcept(FE_ALL_EXCEPT);

    QCOMPARE(calculation.failure, failure);
    CheckShape(calculation);
    CheckResults(calculation.result, expected);
}

// Builds main without a GUI application. The moc include supplies the code that Q_OBJECT needs for
// the slots.
QTEST_GUILESS_MAIN(TestCalculateSlab)
#include "test_calculate_slab.moc"
