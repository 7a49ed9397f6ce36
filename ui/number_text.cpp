#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Significant digits handed to the decimal-to-binary conversion. Deciding the
// nearest 64-bit value never needs more than 767 of them; a longer number is
// cut here and a non-zero digit that was cut off is kept as one trailing 1, so
// that the cut number lies on the same side of every halfway point as the
// whole one. This bounds the work whatever the length of the text.
constexpr std::size_t kKeptDigits = 800;

// Where the exponent of a very long exponent part stops growing: far beyond
// any 64-bit value in both directions, and far from overflowing int64.
constexpr std::int64_t kExponentCap = 100'000'000;

// Beyond these decimal exponents of the leading digit a number is certainly
// infinite, or zero, in 64 bits.
constexpr std::int64_t kInfiniteFrom = 400;
constexpr std::int64_t kZeroBelow = -400;

// The largest finite 32-bit value, and the halfway point between it and 2^128
// (the next value the format would have). Ties to even round the halfway point
// itself up, since the largest value's last bit is odd.
constexpr double kFloatMax = 0x1.fffffep+127;
constexpr double kFloatOverflowFrom = 0x1.ffffffp+127;

bool IsBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The number at the start of a text: value = ±digits × 10^exponent.
struct LeadingNumber {
    bool negative = false;
    std::string digits;         // significant digits, the first non-zero; empty for zero
    std::int64_t exponent = 0;  // decimal exponent of the last digit
};

// Reads the mantissa's digits from `at` on, before (integral) or after the point.
// Leading zeros are dropped; digits past kKeptDigits only leave their trace.
qsizetype ReadMantissaDigits(QStringView text, qsizetype at, bool integral,
                             LeadingNumber& number, bool& sticky)
{
    for (; at < text.size() && IsDigit(text[at].unicode()); ++at) {
        const char digit = static_cast<char>(text[at].unicode());
        if (number.digits.empty() && digit == '0') {
            if (!integral)
                --number.exponent;  // a zero between the point and the first digit
        } else if (number.digits.size() < kKeptDigits) {
            number.digits.push_back(digit);
            if (!integral)
                --number.exponent;
        } else {
            sticky = sticky || digit != '0';
            if (integral)
                ++number.exponent;  // a dropped digit before the point still counts tens
        }
    }
    return at;
}

// Reads an exponent part from `at` on: "e" or "E", an optional sign and at
// least one digit. What is not a whole exponent part ("1e", "1e+", "1ex")
// leaves `exponent` at 0 and is not part of the number.
void ReadExponentPart(QStringView text, qsizetype at, std::int64_t& exponent)
{
    if (at >= text.size() || (text[at] != u'e' && text[at] != u'E'))
        return;
    ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    std::int64_t value = 0;
    for (; at < text.size() && IsDigit(text[at].unicode()); ++at)
        value = std::min(value * 10 + (text[at].unicode() - u'0'), kExponentCap);
    exponent = negative ? -value : value;
}

// Reads the number that the text begins with into `number`; false when the
// text begins with none.
bool ReadLeadingNumber(QStringView text, LeadingNumber& number)
{
    qsizetype at = 0;
    while (at < text.size() && IsBlank(text[at].unicode()))
        ++at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        number.negative = text[at] == u'-';
        ++at;
    }
    bool sticky = false;
    const qsizetype integralStart = at;
    at = ReadMantissaDigits(text, at, true, number, sticky);
    bool anyDigit = at > integralStart;
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fractionStart = at + 1;
        at = ReadMantissaDigits(text, fractionStart, false, number, sticky);
        anyDigit = anyDigit || at > fractionStart;
    }
    if (!anyDigit)
        return false;
    std::int64_t exponent = 0;
    ReadExponentPart(text, at, exponent);
    number.exponent += exponent;
    if (sticky) {
        number.digits.push_back('1');
        --number.exponent;
    }
    return true;
}

// The nearest 64-bit value of the number, ±infinity beyond the 64-bit range.
double ToDouble(const LeadingNumber& number)
{
    const double sign = number.negative ? -1.0 : 1.0;
    if (number.digits.empty())
        return sign * 0.0;
    const std::int64_t leadingExponent =
        number.exponent + static_cast<std::int64_t>(number.digits.size()) - 1;
    if (leadingExponent >= kInfiniteFrom)
        return sign * std::numeric_limits<double>::infinity();
    if (leadingExponent < kZeroBelow)
        return sign * 0.0;

    // Both parts are ASCII and bounded: at most kKeptDigits + 1 digits and a
    // short exponent. std::from_chars reads them without the C locale.
    const std::string decimal = number.digits + 'e' + std::to_string(number.exponent);
    double magnitude = 0;
    const auto read = std::from_chars(decimal.data(), decimal.data() + decimal.size(), magnitude);
    if (read.ec == std::errc::result_out_of_range)
        magnitude = leadingExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return sign * magnitude;
}

// A 64-bit value rounded to the nearest 32-bit value, ties to even, with the
// range edge made explicit: converting an out-of-range double to float is
// undefined in C++, so a value at or beyond the halfway point above the largest
// finite float becomes an infinity of its sign, and one between the largest
// float and that point becomes the largest float.
float RoundToFloat(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    const double magnitude = std::fabs(value);
    if (magnitude >= kFloatOverflowFrom)
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (magnitude > kFloatMax)
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

}  // namespace

// How a text is read: the number it begins with, the rest ignored.
// - Blanks before the number are skipped (space, tab, line breaks: ASCII only).
// - Then an optional sign "+" or "-", then digits with an optional "." as the
//   decimal point, always ".", whatever the locale; ".5", "5." and "-.5" are
//   numbers, "." and "-" alone are not.
// - Then an optional exponent part "e" or "E" with an optional sign and at
//   least one digit ("1e3", "1E+3", "2.5e-4"); an incomplete one ("1e", "1e+")
//   is not part of the number, so "1e" is 1.
// - Whatever follows the number is ignored ("5.9abc" is 5.9). A blank inside the
//   number ends it ("1 2" is 1). Only ASCII digits count: full-width or
//   Arabic-Indic digits, "inf", "nan", hexadecimal and "&H" forms are not
//   numbers, so a text that begins with them is 0.
// - A text with no number is 0; "-0" is the 32-bit negative zero.
// The number is first rounded to the nearest 64-bit value (beyond the 64-bit
// range: an infinity of its sign, below it: a zero of its sign), and that value
// then to the nearest 32-bit value, ties to even; the two roundings are the
// rule, and a number that the second carries beyond the 32-bit range becomes an
// infinity of its sign. The work is linear in the length of the leading number
// and stops at its end, so no length or content of text can hang or crash it.
float TextToFloat(const QString& text)
{
    LeadingNumber number;
    if (!ReadLeadingNumber(text, number))
        return 0.0f;
    return RoundToFloat(ToDouble(number));
}

// The form of a value in a result box, the same in every locale:
// - Seven significant digits, rounded from the value's exact decimal, ties to
//   even; trailing zeros after the point are dropped, and the point with them.
// - Fixed-point form from 0.0001 up to below 10 000 000, with a zero before the
//   point below 1: "0.2357143", "729.3324", "1500". Beyond that range the
//   exponent form with "E", a sign and at least two exponent digits, so that no
//   digit is shown that is not significant: "1.234568E+08", "1E-05". (This is
//   C's "%.7g" with a capital E.) TextToFloat reads both forms back.
// - Zero is "0", also the negative zero, since a sign on zero only puzzles.
// - Infinities are "∞" and "-∞", NaN (which no complete calculation gives) "NaN".
// - The minus sign is the ASCII "-".
QString FloatToText(float value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    if (value == 0)
        return QStringLiteral("0");
    char buffer[32];  // the longest text, "-1.175494E-38", has 13 characters
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7).ptr;
    std::replace(buffer, end, 'e', 'E');
    return QString::fromLatin1(buffer, end - buffer);
}
