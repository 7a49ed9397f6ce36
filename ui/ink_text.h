// Texts drawn without antialiasing and placed by their ink, the pixels they
// actually cover, rather than by font metrics: the pictures state where a
// text's pixels begin and end.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

struct InkText {
    QImage image;   // cropped to the ink: every pixel transparent or opaque text colour
    QPoint origin;  // the text's drawing origin (baseline start) in the image's coordinates

    // The ink relative to the drawing origin.
    QRect box() const { return QRect(-origin, image.size()); }
};

// `text` in `font` and `colour`, drawn in one piece.
InkText RenderInk(const QString& text, const QFont& font, QRgb colour);

// The same drawn character by character, the characters after the first moved
// right by `spread` pixels in all, shared out evenly between the gaps: letter
// spacing without scaling any letter.
InkText RenderSpacedInk(const QString& text, const QFont& font, QRgb colour, int spread);
