// The digits of the steel table's numbers: ten bitmaps of the program's own,
// each 6 pixels wide and 11 high, set at a pitch of 8. No installed face gives
// digits of exactly that size, and bitmaps keep every pixel crisp.
#pragma once

#include "ink_text.h"

namespace TableDigits {

constexpr int kWidth = 6;
constexpr int kHeight = 11;
constexpr int kPitch = 8;  // 2 blank columns between neighbouring digits

// `number` (not negative) in decimal, in `colour` on a transparent image
// cropped to its ink; its drawing origin lies on the row below the digits, at
// the first digit's left edge.
InkText Render(int number, QRgb colour);

}  // namespace TableDigits
