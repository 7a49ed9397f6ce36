/*
 * Draws a text onto a transparent canvas larger than its metrics, then crops the canvas to the
 * pixels that took ink, keeping the drawing origin in the crop's coordinates. RenderInkToWidth
 * renders each character alone through RenderInk, places the crops at their natural pen positions
 * plus an evenly shared extra shift, and joins them into one image cropped to their joint ink.
 */
#include "ink_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// A transparent canvas with room for `text`, and the point on it to draw the
// text from.
struct TextCanvas {
    QImage image;
    QPoint origin;
};

TextCanvas MakeTextCanvas(const QString& text, const QFont& font)
{
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    // A margin of one pixel size on every side leaves room for ink that reaches past the metrics'
    // bounding rectangle.
    const int margin = font.pixelSize();
    QImage image(bounds.width() + 2 * margin, bounds.height() + 2 * margin,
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
    // A text with no ink at all, such as an empty string, gives a null image and a zero origin.
    if (ink.isNull())
        return InkText{QImage(), QPoint()};
    return InkText{canvas.image.copy(ink), canvas.origin - ink.topLeft()};
}

}  // namespace

InkText RenderInk(const QString& text, const QFont& font, QRgb colour)
{
    TextCanvas canvas = MakeTextCanvas(text, font);
    {
        QPainter painter(&canvas.image);
        painter.setFont(font);
        painter.setPen(QColor(colour));
        painter.drawText(canvas.origin, text);
    }
    return CropToInk(canvas);
}

InkText RenderInkToWidth(const QString& text, const QFont& font, QRgb colour, int width)
{
    // Each character's ink, and where its drawing origin lies on the line
    // with the natural spacing.
    const QFontMetrics metrics(font);
    const qsizetype gaps = text.size() - 1;
    std::vector<InkText> characters;
    std::vector<int> pens;
    for (qsizetype i = 0; i <= gaps; ++i) {
        characters.push_back(RenderInk(QString(text.at(i)), font, colour));
        pens.push_back(metrics.horizontalAdvance(text.left(i)));
    }
    // The characters' ink boxes, relative to the text's drawing origin, with
    // `spread` pixels shared out between the gaps.
    const auto inkBoxes = [&](int spread) {
        std::vector<QRect> boxes;
        for (qsizetype i = 0; i <= gaps; ++i) {
            // Integer shares grow with the index, so the last character moves by the whole spread:
            // a spread of 5 over 2 gaps shifts the three characters by 0, 2 and 5.
            const int shift = gaps > 0 ? static_cast<int>(i * spread / gaps) : 0;
            const auto at = static_cast<std::size_t>(i);
            boxes.push_back(characters[at].box().translated(pens[at] + shift, 0));
        }
        return boxes;
    };
    const auto united = [](const std::vector<QRect>& boxes) {
        QRect all;
        for (const QRect& box : boxes)
            all |= box;
        return all;
    };

    // The natural width is the joint ink of all characters unshifted; a character without ink has
    // a null box and adds nothing to the union.
    const int natural = united(inkBoxes(0)).width();
    const std::vector<QRect> boxes = inkBoxes(std::max(0, width - natural));
    const QRect all = united(boxes);
    if (all.isNull())
        return InkText{QImage(), QPoint()};
    QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        for (std::size_t i = 0; i < characters.size(); ++i)
            painter.drawImage(boxes[i].topLeft() - all.topLeft(), characters[i].image);
    }
    // Boxes are relative to the drawing origin, so in the joint image the origin sits at minus the
    // joint box's top-left.
    return InkText{image, -all.topLeft()};
}
