// The one rule by which a 64-bit value becomes a 32-bit one: the calculation
// stores its quantities by it, and the main window reads its numbers by it.
#pragma once

// The nearest 32-bit value, ties to even. A finite value beyond the 32-bit
// range rounds as the format would if it went on: up to the halfway point
// between the largest finite value and 2^128 it becomes the largest finite
// value of its sign, from that point on (the point itself included, a tie to
// the even 2^128) an infinity of its sign. Infinities and NaN stay what they are.
float RoundToFloat(double value);
