// The conversions between box texts and 32-bit numbers. Runs under a
// QApplication, as the program does, because Qt applies the environment's
// locale to the C library; CTest runs it once more under de_DE.UTF-8, where
// the C library's own conversions read "," as the decimal point.
#include "number_text.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

quint32 Bits(float value)
{
    return std::bit_cast<quint32>(value);
}

// The exact decimal of 1 + 2^-24 + 2^-53: halfway between two neighbouring
// 64-bit values, the lower of which (1 + 2^-24, even) is itself halfway
// between the 32-bit values 1 and 1 + 2^-23.
const QString kDoubleMidpoint = QStringLiteral("1.00000005960464488641292746251565404236316680908203125");

// `head`, `count` copies of `fill`, then `tail`, built in place: the longest
// texts below hold a hundred million characters and are not copied on the way.
QString Repeated(QStringView head, qsizetype count, QChar fill, QStringView tail)
{
    QString text;
    text.reserve(head.size() + count + tail.size());
    text.append(head);
    text.resize(head.size() + count, fill);
    text.append(tail);
    return text;
}

}  // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void textToFloat_data();
    void textToFloat();
    void hugeTexts_data();
    void hugeTexts();
    void digitsBeyondAHundredMillion();
    void floatToText_data();
    void floatToText();
    void decimalPointIgnoresLocale();
};

void TestNumberText::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");

    // What the window's defaults and preset lists hold.
    QTest::newRow("integer") << "120" << 120.0f;
    QTest::newRow("5.9 is held as 5.9000001") << "5.9" << 5.9f;
    QTest::newRow("0.45") << "0.45" << 0.45f;
    QTest::newRow("negative") << "-50" << -50.0f;

    // No number: 0.
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("letters") << "abc" << 0.0f;
    QTest::newRow("point alone") << "." << 0.0f;
    QTest::newRow("sign alone") << "-" << 0.0f;
    QTest::newRow("sign and point") << "-." << 0.0f;
    QTest::newRow("sign then letters") << "-abc" << 0.0f;
    QTest::newRow("blank after sign") << "- 5" << 0.0f;
    QTest::newRow("blanks only") << "   " << 0.0f;
    QTest::newRow("inf is not read") << "inf" << 0.0f;
    QTest::newRow("nan is not read") << "nan" << 0.0f;
    QTest::newRow("hexadecimal prefix") << "&H10" << 0.0f;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("٣") << 0.0f;
    QTest::newRow("full-width digits") << QStringLiteral("５.９") << 0.0f;
    QTest::newRow("ideographic space is no blank") << QStringLiteral("\u30005") << 0.0f;

    // The leading number; what follows it is ignored.
    QTest::newRow("trailing letters") << "5.9abc" << 5.9f;
    QTest::newRow("leading blanks") << "  5.9" << 5.9f;
    QTest::newRow("leading tab and newline") << "\t\n5.9" << 5.9f;
    QTest::newRow("trailing blank") << "5.9 " << 5.9f;
    QTest::newRow("blank ends the number") << "1 2" << 1.0f;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2f;
    QTest::newRow("comma ends it") << "5,9" << 5.0f;
    QTest::newRow("ASCII digit then Arabic-Indic") << QStringLiteral("3٣") << 3.0f;
    QTest::newRow("hexadecimal reads the 0") << "0x10" << 0.0f;
    QTest::newRow("point first") << ".5" << 0.5f;
    QTest::newRow("sign and point first") << "-.5" << -0.5f;
    QTest::newRow("point last") << "5." << 5.0f;
    QTest::newRow("plus sign") << "+3" << 3.0f;
    QTest::newRow("leading zeros") << "007.50" << 7.5f;
    QTest::newRow("negative zero") << "-0" << -0.0f;

    // Exponent parts.
    QTest::newRow("1e3") << "1e3" << 1000.0f;
    QTest::newRow("1E+3") << "1E+3" << 1000.0f;
    QTest::newRow("2.5e-4") << "2.5e-4" << 2.5e-4f;
    QTest::newRow("1.2E3 as L") << "1.2E3" << 1200.0f;
    QTest::newRow("e alone") << "1e" << 1.0f;
    QTest::newRow("e and sign") << "1e+" << 1.0f;
    QTest::newRow("e and minus") << "1e-" << 1.0f;
    QTest::newRow("e and letter") << "1ex" << 1.0f;
    QTest::newRow("exponent beyond int64") << "1e99999999999999999999999" << kInf;
    QTest::newRow("negative exponent beyond int64") << "1e-99999999999999999999999" << 0.0f;
    QTest::newRow("leading zeros shift the exponent") << "0.0001e4" << 1.0f;
    // An exponent part far beyond the range still meets the places that the
    // mantissa's own digits move the number by.
    QTest::newRow("zeros after the point, huge exponent") << "0.001e1000000" << kInf;
    QTest::newRow("zeros before the point, huge negative exponent") << "1000e-1000000" << 0.0f;
    QTest::newRow("a thousand zeros after the point, exponent of a billion")
        << Repeated(u"0.", 1000, u'0', u"1e1000000000") << kInf;
    QTest::newRow("one and a thousand zeros, exponent of minus a billion")
        << Repeated(u"1", 1000, u'0', u"e-1000000000") << 0.0f;
    QTest::newRow("a thousand zeros after the point, scaled to 1e38")
        << Repeated(u"0.", 1000, u'0', u"1e1039") << 1e38f;
    QTest::newRow("one and a thousand zeros, scaled to the smallest float")
        << Repeated(u"1", 1000, u'0', u"e-1045") << std::numeric_limits<float>::denorm_min();

    // Beyond the 32-bit and the 64-bit range.
    QTest::newRow("1e40") << "1e40" << kInf;
    QTest::newRow("-1e40") << "-1e40" << -kInf;
    QTest::newRow("1 and forty zeros") << "1" + QString(40, u'0') << kInf;
    QTest::newRow("1e400") << "1e400" << kInf;
    QTest::newRow("-1e400") << "-1e400" << -kInf;
    QTest::newRow("1e-400") << "1e-400" << 0.0f;
    QTest::newRow("-1e-400") << "-1e-400" << -0.0f;
    QTest::newRow("below the smallest float") << "1e-50" << 0.0f;
    QTest::newRow("smallest float") << "1.4e-45" << std::numeric_limits<float>::denorm_min();

    // The edge of the 32-bit range: FLT_MAX = 2^128 - 2^104; halfway to 2^128
    // (2^128 - 2^103) ties to even, which is up to infinity.
    QTest::newRow("FLT_MAX") << "340282346638528859811704183484516925440" << FLT_MAX;
    QTest::newRow("largest double below the halfway point")
        << "340282356779733623858607532500980858880" << FLT_MAX;
    QTest::newRow("halfway point") << "340282356779733661637539395458142568448" << kInf;
    QTest::newRow("negative halfway point") << "-340282356779733661637539395458142568448" << -kInf;
    // Below the halfway point, but nearest in 64 bits to it (a 64-bit tie to
    // even): rounding to 64 bits first, as the rule says, gives infinity.
    QTest::newRow("64-bit tie onto the halfway point")
        << "340282356779733642748073463979561713664" << kInf;

    // Ties in the rounding to 32 bits, and the two roundings one after the other.
    QTest::newRow("tie to even, down") << "16777217" << 16777216.0f;
    QTest::newRow("tie to even, up") << "16777219" << 16777220.0f;
    QTest::newRow("just above a 32-bit tie, 64-bit value on it")
        << "1.00000005960464478" << 1.0f;
    QTest::newRow("64-bit tie, to even") << kDoubleMidpoint << 1.0f;
    QTest::newRow("64-bit tie, zeros beyond the kept digits")
        << kDoubleMidpoint + QString(1000, u'0') << 1.0f;
    QTest::newRow("64-bit tie, a digit beyond the kept digits")
        << kDoubleMidpoint + QString(1000, u'0') + "1" << std::nextafter(1.0f, 2.0f);
}

void TestNumberText::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(float, expected);
    QCOMPARE(Bits(TextToFloat(text)), Bits(expected));
}

// Texts of a million characters are read in one pass and give a number, never
// a crash or a hang.
void TestNumberText::hugeTexts_data()
{
    const qsizetype n = 1'000'000;
    const QString count = QString::number(n);
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");
    QTest::newRow("a million nines") << QString(n, u'9') << kInf;
    QTest::newRow("a million letters") << QString(n, u'x') << 0.0f;
    QTest::newRow("a million leading zeros") << QString(n, u'0') + "5.9" << 5.9f;
    QTest::newRow("a million threes after the point") << "0." + QString(n, u'3') << 1.0f / 3.0f;
    QTest::newRow("a million zeros then a one, scaled back")
        << "0." + QString(n, u'0') + "1e" + QString::number(n + 1) << 1.0f;
    QTest::newRow("one and a million zeros, scaled back") << "1" + QString(n, u'0') + "e-" + count << 1.0f;
    QTest::newRow("a million exponent digits") << "1e" + QString(n, u'9') << kInf;
    QTest::newRow("a million negative exponent digits") << "1e-" + QString(n, u'9') << 0.0f;
    QTest::newRow("a million blanks") << QString(n, u' ') + "5.9" << 5.9f;
}

void TestNumberText::hugeTexts()
{
    textToFloat();
}

// Mantissas of more than a hundred million digits move the number by more
// places than any exponent part of that size could be cut to; the exponent
// part must still count in full. The four texts share one buffer of zeros:
// each writes its head and tail around them and is read in place.
void TestNumberText::digitsBeyondAHundredMillion()
{
    const qsizetype zeros = 100'000'005;
    struct Case {
        QStringView head;
        QStringView tail;
        float expected;
    };
    const Case cases[] = {
        {u"0.", u"1e1000000000", kInf},  // about 10^899999994
        {u"1", u"e-1000000000", 0.0f},   // about 10^-899999995
        {u"0.", u"1e100000006", 1.0f},   // exactly 1
        {u"1", u"e-100000005", 1.0f},    // exactly 1
    };
    const qsizetype headRoom = 2;
    const qsizetype tailRoom = 16;
    QString buffer = Repeated(QString(headRoom, u' '), zeros, u'0', QString(tailRoom, u' '));
    for (const Case& c : cases) {
        const qsizetype start = headRoom - c.head.size();
        std::copy(c.head.begin(), c.head.end(), buffer.begin() + start);
        std::copy(c.tail.begin(), c.tail.end(), buffer.begin() + headRoom + zeros);
        const QString text = QString::fromRawData(buffer.constData() + start,
                                                  c.head.size() + zeros + c.tail.size());
        QCOMPARE(Bits(TextToFloat(text)), Bits(c.expected));
    }
}

void TestNumberText::floatToText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    // The worked results, and values that show the form.
    QTest::newRow("G") << 7.640909f << "7.640909";
    QTest::newRow("M") << 13.32841f << "13.32841";
    QTest::newRow("As") << 729.3324f << "729.3324";
    QTest::newRow("rhoMin, zero before the point") << 0.2357143f << "0.2357143";
    QTest::newRow("rhoMax") << 2.806857f << "2.806857";
    QTest::newRow("rho") << 0.7677183f << "0.7677183";
    QTest::newRow("5.9000001 to seven digits") << 5.9f << "5.9";
    QTest::newRow("0.2 held in 32 bits") << 0.2f << "0.2";
    QTest::newRow("integer, no point") << 1500.0f << "1500";
    QTest::newRow("negative") << -48.25909f << "-48.25909";
    QTest::newRow("negative below one") << -0.5110918f << "-0.5110918";

    // Where the exponent form starts: at ten million and below 0.0001.
    QTest::newRow("largest fixed integer") << 9999999.0f << "9999999";
    QTest::newRow("ten million") << 10000000.0f << "1E+07";
    QTest::newRow("eight digits") << 123456792.0f << "1.234568E+08";
    QTest::newRow("0.0001") << 0.0001f << "0.0001";
    QTest::newRow("0.00001") << 0.00001f << "1E-05";
    QTest::newRow("small, seven digits") << 1.2345678e-5f << "1.234568E-05";
    QTest::newRow("largest float") << FLT_MAX << "3.402823E+38";
    QTest::newRow("largest negative float") << -FLT_MAX << "-3.402823E+38";
    QTest::newRow("smallest float") << std::numeric_limits<float>::denorm_min() << "1.401298E-45";

    // Rounding to seven digits: from the exact value, ties to even, carries.
    QTest::newRow("tie to even, down") << 1024.0625f << "1024.062";
    QTest::newRow("tie to even, up") << 1024.1875f << "1024.188";
    QTest::newRow("tie in the exponent form") << 16777205.0f << "1.67772E+07";
    QTest::newRow("largest float below one") << 0.99999994f << "0.9999999";
    QTest::newRow("carry to a round number") << std::nextafter(2.0f, 0.0f) << "2";  // 1.99999988

    // Zeros, infinities, NaN.
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("infinity") << kInf << QStringLiteral("∞");
    QTest::newRow("negative infinity") << -kInf << QStringLiteral("-∞");
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "NaN";
}

void TestNumberText::floatToText()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(FloatToText(value), expected);
}

// The tables above run in every locale CTest gives them; this shows that the
// de_DE run really meets a C library that reads "," as the decimal point.
void TestNumberText::decimalPointIgnoresLocale()
{
    if (!qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de_DE")))
        QSKIP("only meaningful under a decimal-comma locale");
    QCOMPARE(std::strtod("5.9", nullptr), 5.0);
    QCOMPARE(Bits(TextToFloat(QStringLiteral("5.9"))), Bits(5.9f));
    QCOMPARE(FloatToText(5.9f), QStringLiteral("5.9"));
}

QTEST_MAIN(TestNumberText)
#include "test_number_text.moc"
