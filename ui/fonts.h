// The faces of the windows' texts. Each is an explicit family list, so that a
// missing font package shows as a different family in QFontInfo (and fails a
// test) rather than as a silent fontconfig substitution.
#pragma once

#include <QFont>
#include <QStringList>

namespace Fonts {

// Plain sans-serif CJK face: the default font of every window and control.
// Its Latin letters and digits are half-width (6 px at 12 px), so that "MM",
// "KN/M^2" and a four-digit entry fit the narrow boxes the window's fixed
// layout gives them.
inline const QStringList kDefaultFamilies{QStringLiteral("WenQuanYi Zen Hei Mono")};
// Song (Ming) face: the Calculate button's caption.
inline const QStringList kSongFamilies{QStringLiteral("AR PL UMing CN")};
// Brush (Kai) face: the main window's title.
inline const QStringList kBrushFamilies{QStringLiteral("AR PL UKai CN")};
// Serif face for Latin labels in the pictures.
inline const QStringList kSerifFamilies{QStringLiteral("DejaVu Serif")};

// The default face's variant with bitmap strikes at small sizes, crisper where
// text is drawn without antialiasing.
inline const QStringList kSharpFamilies{QStringLiteral("WenQuanYi Zen Hei Sharp")};
// Thin-stroked Song (Ming) face whose outlines stay whole without antialiasing
// at large sizes, where AR PL UMing loses its thin strokes: picture titles.
inline const QStringList kThinSongFamilies{QStringLiteral("Noto Serif CJK SC")};

// A font of the given families at a size in pixels (the windows are laid out
// in pixels at 96 dpi, 1 pt = 4/3 px).
QFont Make(const QStringList& families, int pixelSize, bool bold = false);

// The same without antialiasing, for the pictures: only the font's own
// strategy keeps every text pixel at the pen colour.
QFont MakeCrisp(const QStringList& families, int pixelSize, bool bold = false);

// The application's default font: the default face at 9 pt (12 px).
QFont Default();

}  // namespace Fonts
