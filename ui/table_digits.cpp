/*
 * Renders non-negative numbers from fixed 6 × 11 digit bitmaps: Render turns the number into
 * decimal text and sizes a transparent image to exactly the digits' ink, and DrawGlyph stamps each
 * '#' of a glyph in the colour at that digit's column offset.
 */
#include "table_digits.h"

#include <QImage>
#include <QString>

#include <array>
#include <cassert>

namespace {

using Glyph = std::array<const char*, TableDigits::kHeight>;

// One string per pixel row, '#' for ink. Strokes are one pixel wide, and
// every glyph reaches all four edges of its box, so that each digit's ink is
// exactly 6 × 11.
constexpr std::array<Glyph, 10> kGlyphs{{
    {".####.", "#....#", "#....#", "#....#", "#....#", "#....#",
     "#....#", "#....#", "#....#", "#....#", ".####."},  // 0
    {"...#..", "..##..", ".#.#..", "#..#..", "...#..", "...#..",
     "...#..", "...#..", "...#..", "...#..", "######"},  // 1
    {".####.", "#....#", ".....#", ".....#", "....#.", "...#..",
     "..#...", ".#....", "#.....", "#.....", "######"},  // 2
    {".####.", "#....#", ".....#", ".....#", ".....#", "..###.",
     ".....#", ".....#", ".....#", "#....#", ".####."},  // 3
    {"....#.", "...##.", "..#.#.", ".#..#.", "#...#.", "#...#.",
     "######", "....#.", "....#.", "....#.", "....#."},  // 4
    {"######", "#.....", "#.....", "#.....", "#####.", ".....#",
     ".....#", ".....#", ".....#", "#....#", ".####."},  // 5
    {"..###.", ".#....", "#.....", "#.....", "#.###.", "##...#",
     "#....#", "#....#", "#....#", "#....#", ".####."},  // 6
    {"######", ".....#", ".....#", "....#.", "....#.", "...#..",
     "...#..", "..#...", "..#...", "..#...", "..#..."},  // 7
    {".####.", "#....#", "#....#", "#....#", ".####.", "#....#",
     "#....#", "#....#", "#....#", "#....#", ".####."},  // 8
    {".####.", "#....#", "#....#", "#....#", "#....#", "#...##",
     ".###.#", ".....#", ".....#", "....#.", ".###.."},  // 9
}};

// Writes pixels with setPixel rather than painting, so every ink pixel is exactly the colour with
// nothing blended; the caller sizes the image so that left + 5 stays inside it.
void DrawGlyph(QImage& image, const Glyph& glyph, int left, QRgb colour)
{
    for (int y = 0; y < TableDigits::kHeight; ++y)
        for (int x = 0; x < TableDigits::kWidth; ++x)
            if (glyph[static_cast<std::size_t>(y)][x] == '#')
                image.setPixel(left + x, y, colour);
}

}  // namespace

namespace TableDigits {

InkText Render(int number, QRgb colour)
{
    assert(number >= 0);
    const QString digits = QString::number(number);
    const auto count = static_cast<int>(digits.size());
    // The pitch times the gaps plus one glyph width leaves no blank after the last digit: for 729,
    // 3 digits give 8 · 2 + 6 = 22 pixels.
    QImage image(kPitch * (count - 1) + kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int i = 0; i < count; ++i) {
        const int digit = digits.at(i).digitValue();
        // QString::number of a non-negative int gives only ASCII digits, so this holds for each
        // character; it keeps any other value from indexing kGlyphs.
        if (digit >= 0)
            DrawGlyph(image, kGlyphs[static_cast<std::size_t>(digit)], kPitch * i, colour);
    }
    return InkText{image, QPoint(0, kHeight)};
}

}  // namespace TableDigits
