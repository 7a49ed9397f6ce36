// The two conversions between the texts of the main window's boxes and the
// 32-bit numbers of the calculation. Both are independent of the user's
// locale: "." is always the decimal point, whatever LC_NUMERIC says.
#pragma once

#include <QString>

// The number that the text begins with, as a 32-bit value; the rest of the
// text is ignored. Never fails, whatever the text.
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
// The number is the exact decimal that the text writes, however many digits
// its mantissa and its exponent part have. It is first rounded to the nearest
// 64-bit value (beyond the 64-bit range: an infinity of its sign, below it: a
// zero of its sign), and that value then to the nearest 32-bit value, ties to
// even (RoundToFloat); the two roundings are the rule, and a number that the
// second carries beyond the 32-bit range becomes an infinity of its sign. The
// work is linear in the characters read (the blanks and the number), the
// memory bounded whatever their count, and reading stops at the number's end,
// so no length or content of text can hang or crash it.
float TextToFloat(const QString& text);

// The 32-bit value as the result boxes show it, the same in every locale:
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
QString FloatToText(float value);
