// Constants that more than one stage of the calculation uses. Each is 32-bit,
// the width in which it enters its operations; the one use that needs a
// 64-bit constant widens it where it is used (exact, since each is an
// integer well within 24 bits).
#pragma once

// Millimetres per metre: the window gives lengths in mm, the loads and
// moments work in m.
inline constexpr float kMmPerMetre = 1000.0f;

// The calculation designs a strip of slab this wide (b, in mm).
inline constexpr float kStripWidth = 1000.0f;

// Distance from the tension face to the centre of the steel, in mm: the
// effective depth is h0 = H − kCover.
inline constexpr float kCover = 25.0f;
