#include "number_text.h"

#include "float_rounding.h"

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

// Beyond these decimal exponents of the leading digit a number is certainly
// infinite, or zero, in 64 bits.
constexpr std::int64_t kInfiniteFrom = 400;
constexpr std::int64_t kZeroBelow = -400;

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

// Where the value of an exponent part stops growing, for a mantissa of
// `mantissaLength` characters (digits and point). The mantissa's own digits
// put its leading digit fewer than mantissaLength places from the units
// place; an exponent part of at least the cap then moves it more than
// max(kInfiniteFrom, -kZeroBelow) places beyond, where the number is infinite
// or zero, so the cap and any larger exponent give the same result. Growing
// with the mantissa, the cap is right for a text of any length, and the sums
// of exponents stay far from the ends of int64.
std::int64_t ExponentCap(qsizetype mantissaLength)
{
    return mantissaLength + std::max(kInfiniteFrom, -kZeroBelow);
}

// value × 10 + digit, or `cap` where that would pass it; value is at most cap.
std::int64_t AppendSaturating(std::int64_t value, int digit, std::int64_t cap)
{
    return value > (cap - digit) / 10 ? cap : value * 10 + digit;
}

// Reads an exponent part from `at` on: "e" or "E", an optional sign and at
// least one digit; its value saturates at ±cap. What is not a whole exponent
// part ("1e", "1e+", "1ex") leaves `exponent` at 0 and is not part of the number.
void ReadExponentPart(QStringView text, qsizetype at, std::int64_t cap, std::int64_t& exponent)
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
        value = AppendSaturating(value, text[at].unicode() - u'0', cap);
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
    ReadExponentPart(text, at, ExponentCap(at - integralStart), exponent);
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

}  // namespace

float TextToFloat(const QString& text)
{
    LeadingNumber number;
    if (!ReadLeadingNumber(text, number))
        return 0.0f;
    return RoundToFloat(ToDouble(number));
}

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
