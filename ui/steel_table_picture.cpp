#include "steel_table_picture.h"

#include "fonts.h"
#include "ink_text.h"
#include "table_digits.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr QSize kPictureSize(789, 556);

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
// The pale cyan ground is a one-pixel checkerboard of these two.
constexpr QRgb kGroundEven = qRgb(207, 255, 255);  // x + y even
constexpr QRgb kGroundOdd = qRgb(192, 255, 255);   // x + y odd

// The black frame, one pixel inside the white outer line.
constexpr int kFrameLeft = 1;
constexpr int kFrameTop = 1;
constexpr int kFrameRight = 787;
constexpr int kFrameBottom = 554;

// Horizontal lines across the whole width: under the title band, under the
// header row, then between the data rows. The frame closes the last row.
constexpr std::array<int, 25> kRowLines{
    46, 66, 87, 107, 127, 148, 168, 188, 209, 229, 249, 270, 290,
    310, 331, 351, 371, 392, 412, 432, 452, 473, 493, 513, 534};
// Vertical lines from the line under the title band down to the frame; the
// first column holds the spacings, the others one diameter each.
constexpr std::array<int, 12> kColumnLines{62, 122, 183, 243, 304, 364, 425, 485, 545, 606, 666, 727};

// Bar diameters in mm, one per column after the first.
constexpr std::array<int, 12> kDiameters{6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 32};
// Bar spacings in mm, one per data row: 70, 80, ... 300.
constexpr int kFirstSpacing = 70;
constexpr int kSpacingStep = 10;
constexpr int kSpacingRows = 24;
static_assert(kRowLines.size() == kSpacingRows + 1);

// Blank pixel rows between a cell's text and the line under its row.
constexpr int kTextGapBelow = 3;

// The title: 18 characters, each centred in a slot 18 pixels wide, slots at a
// pitch of 24 from x 116; the lowest character pixels on y 33.
const QString kTitle = QStringLiteral("每米宽不同钢筋间距不同直径钢筋面积表");
constexpr int kTitleLeft = 116;
constexpr int kTitlePitch = 24;
constexpr int kTitleSlotWidth = 18;
constexpr int kTitleBottom = 33;

// The unit after the title on the same line: "单位:" then "MM" with a raised
// "2", starting at x 603.
const QString kUnitLabel = QStringLiteral("单位:");
const QString kUnit = QStringLiteral("MM");
const QString kExponent = QStringLiteral("2");
constexpr int kUnitLeft = 603;
constexpr int kUnitGap = 2;      // blank columns between "单位:" and "MM"
constexpr int kExponentGap = 1;  // blank columns between "MM" and "2"

const QString kSpacingHeading = QStringLiteral("间距");


// Draws a text's ink so that its pixels start at column `left` and end on row
// `bottom`; gives the pixels it covered.
QRect PlaceInk(QPainter& painter, const InkText& ink, int left, int bottom)
{
    const QRect placed(QPoint(left, bottom - ink.image.height() + 1), ink.image.size());
    painter.drawImage(placed.topLeft(), ink.image);
    return placed;
}

// Draws a text's ink centred across the inside of the cell between the
// vertical lines `leftLine` and `rightLine`, its last pixel row kTextGapBelow
// rows above the line `bottomLine` under the row.
void DrawInCell(QPainter& painter, const InkText& ink, int leftLine, int rightLine, int bottomLine)
{
    const int innerWidth = rightLine - leftLine - 1;
    PlaceInk(painter, ink, leftLine + 1 + (innerWidth - ink.image.width()) / 2, bottomLine - 1 - kTextGapBelow);
}

int LineBelow(int row)
{
    return row + 1 < static_cast<int>(kRowLines.size()) ? kRowLines[static_cast<std::size_t>(row + 1)]
                                                        : kFrameBottom;
}
int LineLeftOf(int column) { return column == 0 ? kFrameLeft : kColumnLines[static_cast<std::size_t>(column - 1)]; }
int LineRightOf(int column)
{
    return column < static_cast<int>(kColumnLines.size()) ? kColumnLines[static_cast<std::size_t>(column)]
                                                          : kFrameRight;
}

int SpacingOfRow(int dataRow) { return kFirstSpacing + kSpacingStep * dataRow; }

void DrawBorder(QPainter& painter)
{
    painter.fillRect(QRect(QPoint(0, 0), kPictureSize), QColor(kWhite));
    const QRect frame(QPoint(kFrameLeft, kFrameTop), QPoint(kFrameRight, kFrameBottom));
    painter.fillRect(QRect(frame.topLeft(), QSize(frame.width(), 1)), QColor(kBlack));
    painter.fillRect(QRect(frame.bottomLeft(), QSize(frame.width(), 1)), QColor(kBlack));
    painter.fillRect(QRect(frame.topLeft(), QSize(1, frame.height())), QColor(kBlack));
    painter.fillRect(QRect(frame.topRight(), QSize(1, frame.height())), QColor(kBlack));
}

void DrawGround(QPainter& painter)
{
    // A 2 × 2 tile laid from the picture's origin puts each colour on its
    // parity of x + y.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, kGroundEven);
    tile.setPixel(1, 1, kGroundEven);
    tile.setPixel(1, 0, kGroundOdd);
    tile.setPixel(0, 1, kGroundOdd);
    painter.setBrushOrigin(0, 0);
    painter.fillRect(QRect(QPoint(kFrameLeft + 1, kFrameTop + 1), QPoint(kFrameRight - 1, kFrameBottom - 1)),
                     QBrush(tile));
}

void DrawLines(QPainter& painter)
{
    const int width = kFrameRight - kFrameLeft + 1;
    for (int y : kRowLines)
        painter.fillRect(QRect(kFrameLeft, y, width, 1), QColor(kBlack));
    const int top = kRowLines.front();
    for (int x : kColumnLines)
        painter.fillRect(QRect(x, top, 1, kFrameBottom - top + 1), QColor(kBlack));
}

void DrawTitle(QPainter& painter, const QFont& font)
{
    std::vector<InkText> characters;
    for (QChar character : kTitle)
        characters.push_back(RenderInk(QString(character), font, kRed));

    // All characters share one baseline, placed so that the lowest of them
    // ends on kTitleBottom. Each is centred in its slot, an odd spare column
    // going to the left, so that the first and the last slot are filled to
    // their outer edges.
    int lowest = 0;
    for (const InkText& ink : characters)
        lowest = std::max(lowest, ink.box().bottom());
    const int baseline = kTitleBottom - lowest;

    for (std::size_t i = 0; i < characters.size(); ++i) {
        const InkText& ink = characters[i];
        const int slotLeft = kTitleLeft + kTitlePitch * static_cast<int>(i);
        const int left = slotLeft + (kTitleSlotWidth - ink.image.width() + 1) / 2;
        painter.drawImage(QPoint(left, baseline + ink.box().top()), ink.image);
    }
}

void DrawUnit(QPainter& painter, const SteelTableFonts& fonts)
{
    const QRect label = PlaceInk(painter, RenderInk(kUnitLabel, fonts.unitLabel, kRed), kUnitLeft, kTitleBottom);
    const QRect unit = PlaceInk(painter, RenderInk(kUnit, fonts.unit, kRed), label.right() + 1 + kUnitGap,
                                kTitleBottom);
    // The exponent hangs from the top of the line.
    const InkText exponent = RenderInk(kExponent, fonts.exponent, kRed);
    const int top = std::min(label.top(), unit.top());
    PlaceInk(painter, exponent, unit.right() + 1 + kExponentGap, top + exponent.image.height() - 1);
}

void DrawNumberInCell(QPainter& painter, int number, int row, int column)
{
    DrawInCell(painter, TableDigits::Render(number, kRed), LineLeftOf(column), LineRightOf(column), LineBelow(row));
}

void DrawHeader(QPainter& painter, const SteelTableFonts& fonts)
{
    DrawInCell(painter, RenderInk(kSpacingHeading, fonts.heading, kRed), LineLeftOf(0), LineRightOf(0),
               LineBelow(0));
    for (int column = 1; column <= static_cast<int>(kDiameters.size()); ++column)
        DrawNumberInCell(painter, kDiameters[static_cast<std::size_t>(column - 1)], 0, column);
}

void DrawCells(QPainter& painter)
{
    for (int dataRow = 0; dataRow < kSpacingRows; ++dataRow) {
        const int row = dataRow + 1;
        const int spacing = SpacingOfRow(dataRow);
        DrawNumberInCell(painter, spacing, row, 0);
        for (int column = 1; column <= static_cast<int>(kDiameters.size()); ++column)
            DrawNumberInCell(painter, SteelAreaPerMetre(spacing, kDiameters[static_cast<std::size_t>(column - 1)]),
                             row, column);
    }
}

}  // namespace

int SteelAreaPerMetre(int spacing, int diameter)
{
    // Area of one bar, π·d²/4, times the bars in 1000 mm, 1000/s. No cell
    // lies near a half, so the rounding direction of halves never shows.
    const double d = diameter;
    const double area = 1000.0 * std::numbers::pi * d * d / (4.0 * spacing);
    return static_cast<int>(std::lround(area));
}

SteelTableFonts SteelTableFaces()
{
    // Sizes chosen for the ink they give: Chinese 11 high at a pitch of 12;
    // title characters up to 18 high, the Kai face emboldened to stand in for
    // a heavy brush script; "单位:" and "MM" 13 and 12 high. The numbers are
    // drawn from the table's own digit bitmaps.
    return SteelTableFonts{
        .heading = Fonts::MakeCrisp(Fonts::kSharpFamilies, 12),
        .title = Fonts::MakeCrisp(Fonts::kBrushFamilies, 19, true),
        .unitLabel = Fonts::MakeCrisp(Fonts::kBrushFamilies, 15, true),
        .unit = Fonts::MakeCrisp(Fonts::kSerifFamilies, 17),
        .exponent = Fonts::MakeCrisp(Fonts::kSerifFamilies, 10),
    };
}

QImage DrawSteelTablePicture()
{
    QImage picture(kPictureSize, QImage::Format_RGB32);
    const SteelTableFonts fonts = SteelTableFaces();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    DrawBorder(painter);
    DrawGround(painter);
    DrawLines(painter);
    DrawTitle(painter, fonts.title);
    DrawUnit(painter, fonts);
    DrawHeader(painter, fonts);
    DrawCells(painter);
    return picture;
}
