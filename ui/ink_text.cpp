#include "ink_text.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// A transparent canvas with room for `text` and `extraWidth` more pixels,
// and the point on it to draw the text from.
struct TextCanvas {
    QImage image;
    QPoint origin;
};

TextCanvas MakeTextCanvas(const QString& text, const QFont& font, int extraWidth)
{
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    const int margin = font.pixelSize();
    QImage image(bounds.width() + extraWidth + 2 * margin, bounds.height() + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return TextCanvas{image, QPoint(margin - bounds.left(), margin - bounds.top())};
}

InkText CropToInk(const TextCanvas& canvas)
{
    QRect ink;
    for (int y = 0; y < canvas.image.height(); ++y)
        for (int x = 0; x < canvas.image.width(); ++x)
            if (qAlpha(canvas.image.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
    if (ink.isNull())
        return InkText{QImage(), QPoint()};
    return InkText{canvas.image.copy(ink), canvas.origin - ink.topLeft()};
}

}  // namespace

InkText RenderInk(const QString& text, const QFont& font, QRgb colour)
{
    TextCanvas canvas = MakeTextCanvas(text, font, 0);
    {
        QPainter painter(&canvas.image);
        painter.setFont(font);
        painter.setPen(QColor(colour));
        painter.drawText(canvas.origin, text);
    }
    return CropToInk(canvas);
}

InkText RenderSpacedInk(const QString& text, const QFont& font, QRgb colour, int spread)
{
    const QFontMetrics metrics(font);
    TextCanvas canvas = MakeTextCanvas(text, font, spread);
    {
        QPainter painter(&canvas.image);
        painter.setFont(font);
        painter.setPen(QColor(colour));
        const qsizetype gaps = text.size() - 1;
        for (qsizetype i = 0; i <= gaps; ++i) {
            const int shift = gaps > 0 ? static_cast<int>(i * spread / gaps) : 0;
            const int advance = metrics.horizontalAdvance(text.left(i));
            painter.drawText(canvas.origin + QPoint(advance + shift, 0), QString(text.at(i)));
        }
    }
    return CropToInk(canvas);
}
