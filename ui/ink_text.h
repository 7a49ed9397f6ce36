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

// The same drawn character by character and spaced so that its ink is
// `width` pixels wide: the characters after the first move right by the
// missing width, shared out evenly between the gaps, and no letter is scaled.
// A text whose own ink is wider already keeps its natural spacing. Each
// character is rendered once; measuring and placing use those images.
InkText RenderInkToWidth(const QString& text, const QFont& font, QRgb colour, int width);
