#include "diagram_picture.h"

#include "fonts.h"
#include "ink_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>

// Every coordinate below is a pixel of the picture, x to the right and y
// downward from its top-left corner; both ends of a run are included. The
// painter is never scaled and antialiasing stays off, and every text is drawn
// with its font's NoAntialias strategy, so the picture holds the three colours
// below and no blend of them.

namespace {

constexpr QSize kPictureSize(915, 365);

constexpr QRgb kGround = qRgb(191, 191, 191);
constexpr QRgb kGreen = qRgb(0, 255, 0);  // every line, tick and arrowhead
constexpr QRgb kRed = qRgb(255, 0, 0);    // every text and the title's underline

// A horizontal or vertical line one pixel wide.
struct Segment {
    int x1, y1, x2, y2;
};

// A vertical break line from `top` to `bottom` that closes a member going on
// beyond the drawing. Its Z-shaped jog leaves the line at `jogTop`, runs out
// to `reach` pixels right of it on row `stroke`, back across to `reach`
// pixels left of it and returns to the line at `jogBottom`.
struct BreakLine {
    int x, top, jogTop, stroke, jogBottom, bottom, reach;
};

// ---- The plan: the balcony seen from above, the building at the top. ----

constexpr std::array kPlanLines{
    // The support band (the lintel), going on beyond the balcony both ways.
    Segment{16, 43, 504, 43},
    Segment{16, 82, 504, 82},
    // The U of the walls hanging from the band: outer faces, then inner.
    Segment{55, 82, 55, 208},
    Segment{465, 82, 465, 208},
    Segment{55, 208, 465, 208},
    Segment{76, 82, 76, 187},
    Segment{444, 82, 444, 187},
    Segment{76, 187, 444, 187},
    // Extension lines of Bk at the outer faces of the side walls.
    Segment{55, 253, 55, 300},
    Segment{465, 253, 465, 300},
};

constexpr std::array kPlanBreakLines{
    BreakLine{16, 23, 57, 63, 68, 103, 16},
    BreakLine{504, 23, 57, 63, 68, 103, 16},
};

// Dimension lines, each with a tick at both ends.
constexpr std::array kPlanDimensions{
    Segment{264, 43, 264, 82},    // Bb: across the band
    Segment{55, 154, 76, 154},    // Byq: the wall on the drawing's left
    Segment{444, 154, 465, 154},  // Bzq: the wall on the drawing's right
    Segment{264, 187, 264, 208},  // Bqq: the front wall
    Segment{55, 289, 465, 289},   // Bk: over the outer faces
};

// The cut of section A-A: thick bars above the band and below the front wall.
constexpr std::array kSectionMarks{QRect(297, 3, 2, 33), QRect(297, 217, 2, 34)};

// ---- Section A-A: the slab cut across, root at the left. ----

constexpr int kFreeEnd = 798;

constexpr std::array kSectionLines{
    // The slab: top face, bottom face open where the lintel hangs below.
    Segment{581, 143, kFreeEnd, 143},
    Segment{581, 156, 633, 156},
    Segment{672, 156, kFreeEnd, 156},
    // The free end, going on upward as the common shaft of the two arrows.
    Segment{kFreeEnd, 17, kFreeEnd, 156},
    // The lintel under the slab's root.
    Segment{633, 156, 633, 175},
    Segment{672, 156, 672, 175},
    Segment{633, 175, 672, 175},
    // Extension lines: Hb, H, then Bb and L.
    Segment{517, 143, 550, 143},
    Segment{517, 175, 550, 175},
    Segment{849, 143, 883, 143},
    Segment{849, 156, 883, 156},
    Segment{633, 208, 633, 251},
    Segment{672, 208, 672, 251},
    Segment{kFreeEnd, 208, kFreeEnd, 251},
};

constexpr BreakLine kSlabBreakLine{581, 134, 145, 150, 155, 166, 8};

constexpr std::array kSectionDimensions{
    Segment{528, 143, 528, 175},       // Hb
    Segment{872, 143, 872, 156},       // H
    Segment{633, 240, 672, 240},       // Bb
    Segment{672, 240, kFreeEnd, 240},  // L
};

// The loads spread over the projection, from the lintel's face to the free
// end, each a band of equal bays: Qg resting on the slab, Qp, the side walls.
struct LoadBand {
    int top, bottom;
};
constexpr int kLoadLeft = 672;
constexpr int kLoadRight = kFreeEnd;
constexpr int kLoadBays = 12;
constexpr std::array kLoadBands{LoadBand{124, 143}, LoadBand{76, 95}, LoadBand{29, 49}};

// The two point loads at the free end: filled arrowheads pointing down, their
// tips on the middle band's lower edge and on the slab's top face.
constexpr std::array kArrowTips{QPoint(kFreeEnd, 95), QPoint(kFreeEnd, 141)};
constexpr int kArrowHalfWidth = 8;  // 17 pixels across the base
constexpr int kArrowLength = 30;

// ---- Ticks ----

// A tick is a 45-degree stroke over 2·kTickReach + 1 rows, 2·kTickHalfWidth + 1
// pixels wide in each row (about 12 by 3 pixels), centred on the end of its
// dimension line.
constexpr int kTickReach = 4;  // rows above and below the centre
constexpr int kTickHalfWidth = 1;

// ---- Texts ----

enum class Face { Latin, NarrowLatin, SectionLetter, Chinese };
enum class Turn { Upright, Turned };  // Turned: 90° anticlockwise, read upward

// Which point of a label's ink box its anchor gives.
enum class Anchor { TopLeft, BottomLeft, BottomRight, BottomCentre, LeftMiddle, RightMiddle };

struct Label {
    const char* text;  // UTF-8
    Face face;
    Turn turn;
    QPoint anchor;
    Anchor place;
};

constexpr std::array kLabels{
    // Plan. A turned label stands just left of its vertical dimension line.
    Label{"Bb", Face::Latin, Turn::Turned, QPoint(244, 51), Anchor::TopLeft},
    Label{"Byq", Face::Latin, Turn::Upright, QPoint(51, 147), Anchor::BottomRight},
    Label{"Bzq", Face::Latin, Turn::Upright, QPoint(469, 147), Anchor::BottomLeft},
    Label{"Bqq", Face::Latin, Turn::Turned, QPoint(244, 152), Anchor::TopLeft},
    Label{"A", Face::SectionLetter, Turn::Upright, QPoint(302, 19), Anchor::LeftMiddle},
    Label{"A", Face::SectionLetter, Turn::Upright, QPoint(302, 233), Anchor::LeftMiddle},
    Label{"Bk", Face::Latin, Turn::Upright, QPoint(260, 285), Anchor::BottomCentre},
    // Section. "H" stands between its extension lines, which lie only 12
    // pixels apart, in a narrower face; it keeps a blank pixel from both
    // extension lines and from the lower tick, which reaches left of the line.
    Label{"Hb", Face::Latin, Turn::Turned, QPoint(524, 159), Anchor::RightMiddle},
    Label{"H", Face::NarrowLatin, Turn::Turned, QPoint(865, 150), Anchor::RightMiddle},
    Label{"Bb", Face::Latin, Turn::Upright, QPoint(652, 236), Anchor::BottomCentre},
    Label{"L", Face::Latin, Turn::Upright, QPoint(735, 236), Anchor::BottomCentre},
    Label{"Qg", Face::Latin, Turn::Upright, QPoint(675, 120), Anchor::BottomLeft},
    Label{"Qp", Face::Latin, Turn::Upright, QPoint(675, 72), Anchor::BottomLeft},
    Label{"左右墙,窗线荷载", Face::Chinese, Turn::Upright, QPoint(675, 25), Anchor::BottomLeft},
    Label{"附加集中荷载Ff", Face::Chinese, Turn::Upright, QPoint(806, 93), Anchor::BottomLeft},
    // Its ink ends on row 137, a blank row above the H dimension's upper tick
    // (from row 139), which lies under its middle characters.
    Label{"前墙,窗集中荷载", Face::Chinese, Turn::Upright, QPoint(806, 137), Anchor::BottomLeft},
};

// The title, its ink spread to fill the box, and its double underline.
constexpr char kTitle[] = "Kestrava简图";
constexpr QRect kTitleBox(QPoint(297, 308), QPoint(646, 344));
constexpr std::array kTitleUnderlines{QRect(QPoint(272, 349), QPoint(664, 350)),
                                      QRect(QPoint(272, 355), QPoint(664, 356))};

QFont CrispFont(const QStringList& families, int pixelSize, int stretch = QFont::AnyStretch)
{
    QFont font = Fonts::MakeCrisp(families, pixelSize);
    font.setStretch(stretch);
    return font;
}

const QFont& FontOf(const DiagramFonts& fonts, Face face)
{
    switch (face) {
    case Face::Latin:
        return fonts.latin;
    case Face::NarrowLatin:
        return fonts.narrowLatin;
    case Face::SectionLetter:
        return fonts.sectionLetter;
    case Face::Chinese:
        break;
    }
    return fonts.chinese;
}

// ---- Lines ----

void DrawSegment(QPainter& painter, const Segment& s)
{
    painter.fillRect(QRect(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2)).normalized(), QColor(kGreen));
}

void DrawRun(QPainter& painter, int x1, int x2, int y)
{
    DrawSegment(painter, Segment{x1, y, x2, y});
}

// A tick at `at`: rising to the right on a horizontal dimension line,
// falling to the right on a vertical one.
void DrawTick(QPainter& painter, QPoint at, bool onHorizontalLine)
{
    const int rowStep = onHorizontalLine ? -1 : 1;
    for (int k = -kTickReach; k <= kTickReach; ++k) {
        const int x = at.x() + k;
        DrawRun(painter, x - kTickHalfWidth, x + kTickHalfWidth, at.y() + rowStep * k);
    }
}

void DrawDimension(QPainter& painter, const Segment& line)
{
    DrawSegment(painter, line);
    const bool horizontal = line.y1 == line.y2;
    DrawTick(painter, QPoint(line.x1, line.y1), horizontal);
    DrawTick(painter, QPoint(line.x2, line.y2), horizontal);
}

void DrawBreakLine(QPainter& painter, const BreakLine& b)
{
    DrawSegment(painter, Segment{b.x, b.top, b.x, b.jogTop});
    DrawSegment(painter, Segment{b.x, b.jogBottom, b.x, b.bottom});
    DrawRun(painter, b.x - b.reach, b.x + b.reach, b.stroke);
    painter.drawLine(QPoint(b.x, b.jogTop), QPoint(b.x + b.reach, b.stroke));
    painter.drawLine(QPoint(b.x - b.reach, b.stroke), QPoint(b.x, b.jogBottom));
}

// The band's outline with vertical lines between its equal bays; the bay
// edges are rounded down to whole pixels.
void DrawLoadBand(QPainter& painter, const LoadBand& band)
{
    DrawRun(painter, kLoadLeft, kLoadRight, band.top);
    DrawRun(painter, kLoadLeft, kLoadRight, band.bottom);
    for (int i = 0; i <= kLoadBays; ++i) {
        const int x = kLoadLeft + i * (kLoadRight - kLoadLeft) / kLoadBays;
        DrawSegment(painter, Segment{x, band.top, x, band.bottom});
    }
}

// A filled arrowhead pointing down with its tip at `tip`, widening by rows.
void DrawArrowHead(QPainter& painter, QPoint tip)
{
    for (int r = 0; r < kArrowLength; ++r) {
        const int half = (r * kArrowHalfWidth * 2 + (kArrowLength - 1)) / (2 * (kArrowLength - 1));
        DrawRun(painter, tip.x() - half, tip.x() + half, tip.y() - r);
    }
}

// ---- Texts ----

QPoint InkTopLeft(QSize ink, QPoint anchor, Anchor place)
{
    const int w = ink.width();
    const int h = ink.height();
    switch (place) {
    case Anchor::TopLeft:
        return anchor;
    case Anchor::BottomLeft:
        return anchor - QPoint(0, h - 1);
    case Anchor::BottomRight:
        return anchor - QPoint(w - 1, h - 1);
    case Anchor::BottomCentre:
        return anchor - QPoint(w / 2, h - 1);
    case Anchor::LeftMiddle:
        return anchor - QPoint(0, h / 2);
    case Anchor::RightMiddle:
        break;
    }
    return anchor - QPoint(w - 1, h / 2);
}

void DrawLabel(QPainter& painter, const DiagramFonts& fonts, const Label& label)
{
    QImage ink = RenderInk(QString::fromUtf8(label.text), FontOf(fonts, label.face), kRed).image;
    if (label.turn == Turn::Turned)
        ink = ink.transformed(QTransform().rotate(-90));  // a quarter turn moves pixels exactly
    painter.drawImage(InkTopLeft(ink.size(), label.anchor, label.place), ink);
}

// The title's letters spaced so that its ink spans the box from side to side,
// centred on the box's height.
void DrawTitle(QPainter& painter, const QFont& font)
{
    const QString title = QString::fromUtf8(kTitle);
    const QImage ink = RenderInkToWidth(title, font, kRed, kTitleBox.width()).image;
    painter.drawImage(QPoint(kTitleBox.left(), kTitleBox.top() + (kTitleBox.height() - ink.height()) / 2), ink);
    for (const QRect& underline : kTitleUnderlines)
        painter.fillRect(underline, QColor(kRed));
}

void DrawPlan(QPainter& painter)
{
    for (const Segment& line : kPlanLines)
        DrawSegment(painter, line);
    for (const BreakLine& breakLine : kPlanBreakLines)
        DrawBreakLine(painter, breakLine);
    for (const Segment& dimension : kPlanDimensions)
        DrawDimension(painter, dimension);
    for (const QRect& mark : kSectionMarks)
        painter.fillRect(mark, QColor(kGreen));
}

void DrawSection(QPainter& painter)
{
    for (const Segment& line : kSectionLines)
        DrawSegment(painter, line);
    DrawBreakLine(painter, kSlabBreakLine);
    for (const Segment& dimension : kSectionDimensions)
        DrawDimension(painter, dimension);
    for (const LoadBand& band : kLoadBands)
        DrawLoadBand(painter, band);
    for (const QPoint& tip : kArrowTips)
        DrawArrowHead(painter, tip);
}

}  // namespace

DiagramFonts DiagramFaces()
{
    // The serif is set narrow, its condensed face drawn at about 70 % width,
    // so that two or three letters fit the short dimension lines. At 21 px
    // and 69 % the turned "Bb" is 16 × 18 and "Bqq" 19 × 28 pixels, the
    // boxes they stand in; at 62 % "H" is 10 pixels wide.
    return DiagramFonts{
        .latin = CrispFont(Fonts::kSerifFamilies, 21, 69),          // capitals 15 px high
        .narrowLatin = CrispFont(Fonts::kSerifFamilies, 21, 62),    // the same, narrower
        .sectionLetter = CrispFont(Fonts::kSerifFamilies, 30, 70),  // capital 22 px high
        .chinese = CrispFont(Fonts::kSharpFamilies, 15),            // characters 14 px high
        .title = CrispFont(Fonts::kThinSongFamilies, 39),           // characters 37 px high
    };
}

QImage DrawDiagramPicture()
{
    QImage picture(kPictureSize, QImage::Format_RGB32);
    picture.fill(kGround);
    const DiagramFonts fonts = DiagramFaces();

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QPen(QColor(kGreen), 1));

    DrawPlan(painter);
    DrawSection(painter);
    for (const Label& label : kLabels)
        DrawLabel(painter, fonts, label);
    DrawTitle(painter, fonts.title);
    return picture;
}
