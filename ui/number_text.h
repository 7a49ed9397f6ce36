// The two conversions between the texts of the main window's boxes and the
// 32-bit numbers of the calculation. Both are independent of the user's
// locale: "." is always the decimal point, whatever LC_NUMERIC says.
#pragma once

#include <QString>

// The number that the text begins with, rounded to 32 bits; 0 when the text
// begins with no number. Never fails, whatever the text (see the .cpp for the
// exact reading).
float TextToFloat(const QString& text);

// The 32-bit value as the result boxes show it: at most seven significant
// digits, trailing zeros dropped (see the .cpp for the exact form).
QString FloatToText(float value);
