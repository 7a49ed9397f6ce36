// The steel-area table picture: the area rule, then the picture checked pixel
// by pixel against the stated geometry, with the cells read back from it.
#include "steel_table_picture.h"

#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include <array>
#include <map>

namespace {

// White appears only on the one-pixel outer border, as whiteOuterLineAndBlackFrame checks;
// sizeAndColourSet allows no colours but these five.
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
// Ground colour where x + y is even; kGroundOdd is used where it is odd, so (2,2) takes this one
// and (3,2) the other.
constexpr QRgb kGroundEven = qRgb(207, 255, 255);
constexpr QRgb kGroundOdd = qRgb(192, 255, 255);

// The grid as stated: row lines from the one under the title band to the
// frame's lower side, column lines from the frame's left side to its right.
constexpr std::array<int, 26> kRowLines{46, 66, 87, 107, 127, 148, 168, 188, 209, 229, 249, 270, 290,
                                        310, 331, 351, 371, 392, 412, 432, 452, 473, 493, 513, 534, 554};
// Fourteen lines bound thirteen columns: column c lies between kColumnLines[c] and kColumnLines[c
// + 1], just as row r lies between kRowLines[r] and kRowLines[r + 1]; the first and last entries
// are the frame's sides.
constexpr std::array<int, 14> kColumnLines{1, 62, 122, 183, 243, 304, 364, 425, 485, 545, 606, 666, 727, 787};
// Column order: column 1 shows 6 and column 12 shows 32, so a diameter's index here is its column
// minus one.
constexpr std::array<int, 12> kDiameters{6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 32};
constexpr int kRows = 25;     // header and 24 spacings
constexpr int kColumns = 13;  // spacing and 12 diameters

// Row 24 gives 300; row 0 is the header and has no spacing, so callers pass rows 1 to 24.
int Spacing(int row) { return 60 + 10 * row; }  // row 1 is spacing 70
// Valid for columns 1 to 12; column 0 holds the spacings, not a diameter.
int Diameter(int column) { return kDiameters[static_cast<std::size_t>(column - 1)]; }

// Inside of the cell at (row, column), lines excluded; row 0 is the header.
QRect CellInterior(int row, int column)
{
    // Row must be 0 to 24 and column 0 to 12, since the next line down and the next line right are
    // read too. For row 0, column 0 this gives x 2..61 and y 47..65, a 60 by 19 interior.
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    return QRect(QPoint(kColumnLines[c] + 1, kRowLines[r] + 1), QPoint(kColumnLines[c + 1] - 1, kRowLines[r + 1] - 1));
}

// Bounding box of the red pixels in area, grown one pixel at a time; with no red it stays a null
// QRect, so callers use isValid() as a test for any red at all.
QRect RedBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == kRed)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The set pixels of one glyph or text, cropped to its ink.
struct Mask {
    // Size of the ink box; pixels holds offsets from its top-left in row-major order, so two masks
    // compare equal only when the box and every set pixel agree.
    QSize size;
    QList<QPoint> pixels;
    bool operator==(const Mask&) const = default;
};

// Two passes: first the box of every ink-coloured pixel in area, then each such pixel as an offset
// from that box's corner. Where area holds no ink the box is null and the pixel list stays empty.
Mask MaskOf(const QImage& image, const QRect& area, QRgb ink)
{
    const QRect box = [&] {
        QRect b;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) == ink)
                    b |= QRect(x, y, 1, 1);
        return b;
    }();
    Mask mask{box.size(), {}};
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) == ink)
                mask.pixels.append(QPoint(x, y) - box.topLeft());
    return mask;
}

// Runs of columns of `area` that hold red pixels, separated by empty ones.
QList<QRect> RedColumnRuns(const QImage& image, const QRect& area)
{
    QList<QRect> runs;
    bool inRun = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        // A column counts when its one-pixel-wide strip of area holds any red. A run spans the
        // full height of area, not of the ink, so callers crop it afterwards. Digits 6 wide with 2
        // blank columns between give one run each; glyphs whose ink columns touch merge into one
        // run.
        const bool hasRed = RedBox(image, QRect(x, area.top(), 1, area.height())).isValid();
        if (hasRed && !inRun)
            runs.append(QRect(x, area.top(), 1, area.height()));
        else if (hasRed)
            runs.back().setRight(x);
        // Remembers the previous column, so the first red column after a blank one opens a new
        // run.
        inRun = hasRed;
    }
    return runs;
}

// The ten digits as the picture shows them, typed from an enlarged grab of
// it: one string per pixel row, '#' for red. The test reads the cells with
// these, so a digit drawn with a wrong or swapped bitmap reads wrong.
using DigitRows = std::array<const char*, 11>;
// Indexed by digit value, which DigitReader turns into the character '0' + index; each entry is 11
// strings of 6 characters, the 6 by 11 size that digitsSixByElevenAtAPitchOfEight measures.
constexpr std::array<DigitRows, 10> kDigitsSeen{{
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

// Builds the mask in the same row-major order as the image MaskOf, with a fixed 6 by 11 size, so a
// glyph from the picture equals a template only if its ink box is exactly 6 by 11 and every pixel
// agrees.
Mask MaskOf(const DigitRows& rows)
{
    Mask mask{QSize(6, 11), {}};
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 6; ++x)
            if (rows[static_cast<std::size_t>(y)][x] == '#')
                mask.pixels.append(QPoint(x, y));
    return mask;
}

// Reads the digits of a cell by matching each glyph against the digits typed
// above; '?' for a glyph that matches none.
class DigitReader {
public:
    // One template per digit, built once per reader; each test that reads cells makes its own
    // reader.
    DigitReader()
    {
        for (std::size_t digit = 0; digit < kDigitsSeen.size(); ++digit)
            templates_.emplace_back(MaskOf(kDigitsSeen[digit]), static_cast<char>('0' + digit));
    }

    // Each column run in area is cropped to its red ink and compared whole against all ten
    // templates; the last match wins and no match gives '?'. A run that merged two digits reads as
    // a single '?', so the length comes out wrong too. An area without red gives an empty string.
    QString Read(const QImage& image, const QRect& area) const
    {
        QString text;
        for (const QRect& run : RedColumnRuns(image, area)) {
            const Mask glyph = MaskOf(image, run, kRed);
            QChar read = u'?';
            for (const auto& [mask, digit] : templates_)
                if (mask == glyph)
                    read = QChar::fromLatin1(digit);
            text += read;
        }
        return text;
    }

private:
    // Pairs of template mask and the digit character it reads as, in digit order.
    std::vector<std::pair<Mask, char>> templates_;
};

// The families that actually draw `text` in `font`, fallbacks included.
QStringList FamiliesDrawing(const QFont& font, const QString& text)
{
    // Laying out one line is what produces glyph runs; each run carries the raw font that actually
    // supplies its glyphs, so a fallback face shows up as a family of its own.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.append(run.rawFont().familyName());
    // Keeps first appearances in order, so one face drawing all of text gives a one-entry list.
    families.removeDuplicates();
    return families;
}

}  // namespace

class TestSteelTablePicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void areaRule_data();
    void areaRule();
    void digitCountsAtTheExtremes();
    void sizeAndColourSet();
    void whiteOuterLineAndBlackFrame();
    void gridLinesExactlyWhereStated();
    void checkerboardGround();
    void cellTextCentredAndAboveItsLine();
    void digitsSixByElevenAtAPitchOfEight();
    void cellsReadBackFromThePicture();
    void titleAndUnit();
    void faces_data();
    void faces();

private:
    // Drawn once in initTestCase and only read by every test after it, so all tests check the same
    // picture.
    QImage picture_;
};

void TestSteelTablePicture::initTestCase()
{
    picture_ = DrawSteelTablePicture();
    // 789 by 556 is the frame's far sides at 787 and 554 plus the one-pixel white outer line
    // beyond them.
    QCOMPARE(picture_.size(), QSize(789, 556));
    // When the variable is set, its value is the file path the picture is saved to for inspection
    // by eye; no check depends on it.
    if (qEnvironmentVariableIsSet("KESTRAVA_SAVE_TABLE"))
        picture_.save(qEnvironmentVariable("KESTRAVA_SAVE_TABLE"));
}

// Each expected area agrees with π·d²/4·1000/s rounded to the nearest whole number, e.g. 70/6:
// 28.27 × 1000 / 70 = 403.9, giving 404; 280/10 comes to 280.499, just under the half.
void TestSteelTablePicture::areaRule_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("area");

    const struct {
        const char* name;
        int spacing, diameter, area;
    } cases[] = {
        {"corner 70/6", 70, 6, 404},
        {"corner 70/32", 70, 32, 11489},
        {"corner 300/6", 300, 6, 94},
        {"corner 300/32", 300, 32, 2681},
        {"five digits 80/32", 80, 32, 10053},
        {"two digits 290/6", 290, 6, 97},
        // Next to a half: a coarse π would round these the other way.
        {"near half 280/10", 280, 10, 280},
        {"near half 120/10", 120, 10, 654},
        {"near half 120/16", 120, 16, 1676},
        {"near half 100/28", 100, 28, 6158},
        {"near half 300/28", 300, 28, 2053},
        // Equal values in different cells.
        {"equal 160/20", 160, 20, 1963},
        {"equal 250/25", 250, 25, 1963},
        {"equal 70/16", 70, 16, 2872},
        {"equal 280/32", 280, 32, 2872},
    };
    for (const auto& c : cases)
        QTest::newRow(c.name) << c.spacing << c.diameter << c.area;

    // A whole row at spacing 150, one expected area per diameter in kDiameters order, e.g. 150/6:
    // 28.274 × 1000 / 150 = 188.49, giving 188.
    const int row150[] = {188, 335, 524, 754, 1026, 1340, 1696, 2094, 2534, 3272, 4105, 5362};
    for (std::size_t i = 0; i < kDiameters.size(); ++i)
        QTest::addRow("row 150/%d", kDiameters[i]) << 150 << kDiameters[i] << row150[i];

    const int column12[] = {1616, 1414, 1257, 1131, 1028, 942, 870, 808, 754, 707, 665, 628,
                            595,  565,  539,  514,  492,  471, 452, 435, 419, 404, 390, 377};
    // i from 0 to 23 covers spacings 70 to 300, the whole column for 12 mm; the first is 113.1 ×
    // 1000 / 70 = 1615.7, giving 1616.
    for (int i = 0; i < 24; ++i)
        QTest::addRow("column 12 at %d", 70 + 10 * i) << 70 + 10 * i << 12 << column12[i];
}

void TestSteelTablePicture::areaRule()
{
    QFETCH(int, spacing);
    QFETCH(int, diameter);
    QFETCH(int, area);
    QCOMPARE(SteelAreaPerMetre(spacing, diameter), area);

    // The picture shows the same number in that cell.
    const int row = (spacing - 60) / 10;
    // The row is Spacing() inverted, e.g. 150 gives row 9; the column is the diameter's index in
    // kDiameters plus one, e.g. 32 gives column 12. Reading that cell back ties the rule to what
    // the picture prints.
    const int column = static_cast<int>(std::find(kDiameters.begin(), kDiameters.end(), diameter) - kDiameters.begin()) + 1;
    const DigitReader reader;
    QCOMPARE(reader.Read(picture_, CellInterior(row, column)), QString::number(area));
}

// Groups all 288 body cells (24 rows by 12 columns) by how many digits their area has.
void TestSteelTablePicture::digitCountsAtTheExtremes()
{
    std::map<int, QList<QPair<int, int>>> byDigits;
    for (int row = 1; row < kRows; ++row)
        for (int column = 1; column < kColumns; ++column)
            byDigits[static_cast<int>(QString::number(SteelAreaPerMetre(Spacing(row), Diameter(column))).size())]
                .append({Spacing(row), Diameter(column)});

    // std::map keeps its keys sorted, so begin() is the fewest digits and rbegin() the most; the
    // lists fill row by row, so the smaller spacing comes first.
    QCOMPARE(byDigits.begin()->first, 2);
    QCOMPARE(byDigits[2], (QList<QPair<int, int>>{{290, 6}, {300, 6}}));
    QCOMPARE(byDigits.rbegin()->first, 5);
    QCOMPARE(byDigits[5], (QList<QPair<int, int>>{{70, 32}, {80, 32}}));
}

void TestSteelTablePicture::sizeAndColourSet()
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture_.height(); ++y)
        for (int x = 0; x < picture_.width(); ++x)
            colours.insert(picture_.pixel(x, y));
    // Comparing whole sets means a single antialiased or blended pixel, whose colour would be none
    // of these five, fails the test.
    QCOMPARE(colours, (QSet<QRgb>{kWhite, kBlack, kRed, kGroundEven, kGroundOdd}));
}

void TestSteelTablePicture::whiteOuterLineAndBlackFrame()
{
    const QRect outer = picture_.rect();
    // frame is the image shrunk by one pixel on each side; the ring outside it is the outer line,
    // and frame's own one-pixel edge is the black frame.
    const QRect frame = outer.adjusted(1, 1, -1, -1);
    for (int y = 0; y < picture_.height(); ++y) {
        for (int x = 0; x < picture_.width(); ++x) {
            const QPoint p(x, y);
            const bool onOuter = !frame.contains(p);
            // On the frame's edge: inside frame but not inside frame shrunk by one more pixel.
            const bool onFrame = frame.contains(p) && !frame.adjusted(1, 1, -1, -1).contains(p);
            if (onOuter)
                QVERIFY2(picture_.pixel(p) == kWhite, qPrintable(QStringLiteral("outer line at %1,%2").arg(x).arg(y)));
            else if (picture_.pixel(p) == kWhite)
                QFAIL(qPrintable(QStringLiteral("white inside the outer line at %1,%2").arg(x).arg(y)));
            if (onFrame)
                QVERIFY2(picture_.pixel(p) == kBlack, qPrintable(QStringLiteral("frame at %1,%2").arg(x).arg(y)));
        }
    }
    // Since frame comes from the picture's rect, this pins the frame's sides to the first and last
    // column lines and its bottom to the last row line.
    QCOMPARE(frame, QRect(QPoint(1, 1), QPoint(787, 554)));
}

void TestSteelTablePicture::gridLinesExactlyWhereStated()
{
    // Rows black from frame to frame, and columns black from the line under
    // the title band down to the frame: exactly the stated ones.
    QList<int> blackRows;
    for (int y = 0; y < picture_.height(); ++y) {
        bool black = true;
        // Stops at the first non-black pixel; a row counts only if every x from 1 to 787, frame
        // side to frame side, is black.
        for (int x = 1; x <= 787 && black; ++x)
            black = picture_.pixel(x, y) == kBlack;
        if (black)
            blackRows.append(y);
    }
    // Row 1 is the frame's top side, which the stated row lines do not include.
    QList<int> expectedRows{1};
    expectedRows.append(QList<int>(kRowLines.begin(), kRowLines.end()));
    QCOMPARE(blackRows, expectedRows);

    QList<int> blackColumns;
    for (int x = 0; x < picture_.width(); ++x) {
        bool black = true;
        // Only from y 46, the line under the title band, down to the frame's bottom at 554,
        // because the title band is not divided by column lines.
        for (int y = 46; y <= 554 && black; ++y)
            black = picture_.pixel(x, y) == kBlack;
        if (black)
            blackColumns.append(x);
    }
    QCOMPARE(blackColumns, QList<int>(kColumnLines.begin(), kColumnLines.end()));

    // No black anywhere else: the title band is not divided, and beside every
    // line lies ground or text.
    const QSet<int> rows(expectedRows.begin(), expectedRows.end());
    const QSet<int> columns(kColumnLines.begin(), kColumnLines.end());
    for (int y = 0; y < picture_.height(); ++y)
        for (int x = 0; x < picture_.width(); ++x)
            if (picture_.pixel(x, y) == kBlack && !rows.contains(y) && !(columns.contains(x) && (y >= 46 || x == 1 || x == 787)))
                QFAIL(qPrintable(QStringLiteral("stray black pixel at %1,%2").arg(x).arg(y)));
}

void TestSteelTablePicture::checkerboardGround()
{
    // Every pixel inside the frame that is neither line nor text is ground of
    // its parity, the title band included.
    int ground = 0;
    // x 2..786 and y 2..553 is everything inside the frame, 785 by 552 pixels.
    for (int y = 2; y <= 553; ++y) {
        for (int x = 2; x <= 786; ++x) {
            const QRgb pixel = picture_.pixel(x, y);
            if (pixel == kBlack || pixel == kRed)
                continue;
            ++ground;
            if (pixel != ((x + y) % 2 == 0 ? kGroundEven : kGroundOdd))
                QFAIL(qPrintable(QStringLiteral("ground of the wrong parity at %1,%2").arg(x).arg(y)));
        }
    }
    // More than half of those 433,320 pixels, i.e. over 216,660, must be ground, so the loop
    // cannot pass with the picture mostly ink.
    QVERIFY(ground > 785 * 552 / 2);
    // Fixes the phase: x + y is 4 at (2,2), even, and 5 at (3,2), odd.
    QCOMPARE(picture_.pixel(2, 2), kGroundEven);
    QCOMPARE(picture_.pixel(3, 2), kGroundOdd);
}

void TestSteelTablePicture::cellTextCentredAndAboveItsLine()
{
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Includes the header row and the spacing column, so the heading and every number must
            // be present.
            const QRect cell = CellInterior(row, column);
            const QRect text = RedBox(picture_, cell);
            const QString where = QStringLiteral("cell %1,%2").arg(row).arg(column);
            QVERIFY2(text.isValid(), qPrintable(where + QStringLiteral(" is empty")));
            const int leftGap = text.left() - cell.left();
            const int rightGap = cell.right() - text.right();
            // Centred within one pixel, since an odd leftover width cannot split evenly.
            QVERIFY2(std::abs(leftGap - rightGap) <= 1, qPrintable(where + QStringLiteral(" not centred")));
            const int gapBelow = cell.bottom() - text.bottom();
            const int gapAbove = text.top() - cell.top();
            QVERIFY2(gapBelow == 2 || gapBelow == 3, qPrintable(where + QStringLiteral(" gap below %1").arg(gapBelow)));
            QVERIFY2(gapAbove == 5 || gapAbove == 6, qPrintable(where + QStringLiteral(" gap above %1").arg(gapAbove)));
        }
    }
}

void TestSteelTablePicture::digitsSixByElevenAtAPitchOfEight()
{
    // Measured on the picture: every number, header included, is a row of
    // digits each 6 wide and 11 high, 2 blank columns apart, one per digit of
    // the number, and crisp: inside its ink box only red and the ground of
    // each pixel's parity.
    for (int row = 0; row < kRows; ++row) {
        // Row 0 starts at column 1: its column 0 holds the Chinese heading, which is no number.
        for (int column = row == 0 ? 1 : 0; column < kColumns; ++column) {
            const int number = row == 0 ? Diameter(column)
                               : column == 0 ? Spacing(row)
                                             : SteelAreaPerMetre(Spacing(row), Diameter(column));
            const QString where = QStringLiteral("cell %1,%2 (%3)").arg(row).arg(column).arg(number);
            const QRect cell = CellInterior(row, column);
            const QList<QRect> digits = RedColumnRuns(picture_, cell);
            // One red column run per digit of the number, e.g. three for 404 and five for 11489.
            QVERIFY2(digits.size() == QString::number(number).size(), qPrintable(where));
            for (qsizetype i = 0; i < digits.size(); ++i) {
                const QRect ink = RedBox(picture_, digits[i]);
                QVERIFY2(ink.size() == QSize(6, 11),
                         qPrintable(where + QStringLiteral(" digit %1 is %2 x %3").arg(i).arg(ink.width()).arg(ink.height())));
                // Pitch is taken between the runs' left edges: 6 columns of ink plus 2 blank ones
                // make 8.
                if (i > 0)
                    QVERIFY2(digits[i].left() - digits[i - 1].left() == 8,
                             qPrintable(where + QStringLiteral(" pitch %1").arg(digits[i].left() - digits[i - 1].left())));
            }
            // The whole text box, gaps between digits included, may hold only red and ground of
            // the matching parity; any other colour means an edge was blended.
            const QRect box = RedBox(picture_, cell);
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb pixel = picture_.pixel(x, y);
                    if (pixel != kRed && pixel != ((x + y) % 2 == 0 ? kGroundEven : kGroundOdd))
                        QFAIL(qPrintable(where + QStringLiteral(" blended pixel at %1,%2").arg(x).arg(y)));
                }
        }
    }

    // The heading of the spacing column keeps its Chinese face: 11 high.
    QCOMPARE(RedBox(picture_, CellInterior(0, 0)).height(), 11);
}

void TestSteelTablePicture::cellsReadBackFromThePicture()
{
    const DigitReader reader;
    // Header row first: diameters 6 to 32, read by template matching rather than by size or count
    // alone.
    for (int column = 1; column < kColumns; ++column)
        QCOMPARE(reader.Read(picture_, CellInterior(0, column)), QString::number(Diameter(column)));
    for (int row = 1; row < kRows; ++row) {
        // Then each body row: its spacing, then every area along it.
        QCOMPARE(reader.Read(picture_, CellInterior(row, 0)), QString::number(Spacing(row)));
        for (int column = 1; column < kColumns; ++column)
            QCOMPARE(reader.Read(picture_, CellInterior(row, column)),
                     QString::number(SteelAreaPerMetre(Spacing(row), Diameter(column))));
    }

    // The heading of the spacing column is the only text that is no number.
    QImage heading(60, 30, QImage::Format_RGB32);
    // White never occurs inside the picture's frame, so only the drawn text is red; where it sits
    // doesn't matter as long as it fits, since MaskOf crops to the ink.
    heading.fill(kWhite);
    {
        // Scoped so the painter ends before the image is read.
        QPainter painter(&heading);
        // The same heading face the picture uses; the faces test checks that it draws without
        // antialiasing, which keeps every text pixel exactly red.
        painter.setFont(SteelTableFaces().heading);
        painter.setPen(QColor(kRed));
        painter.drawText(QPoint(5, 20), QStringLiteral("间距"));
    }
    // Same ink size and every pixel the same, so the picture's heading must be drawn in that face
    // and not in a fallback.
    QCOMPARE(MaskOf(picture_, CellInterior(0, 0), kRed), MaskOf(heading, heading.rect(), kRed));
}

void TestSteelTablePicture::titleAndUnit()
{
    const QRect band(QPoint(2, 2), QPoint(786, 45));
    // x 580/581 splits the band, y 2..45 between the frame's top and the grid's first line at 46,
    // into a title half and a unit half.
    const QRect title = RedBox(picture_, QRect(QPoint(2, 2), QPoint(580, 45)));
    const QRect unit = RedBox(picture_, QRect(QPoint(581, 2), QPoint(786, 45)));
    QCOMPARE(RedBox(picture_, band), title | unit);

    // 18 characters about 18 high, one per slot of 24 from x 116 to x 541,
    // y 16 to 33.
    QCOMPARE(title.left(), 116);
    // 18 slots of 24 starting at 116 put the last slot at 524, whose 18-pixel width ends at 541.
    QCOMPARE(title.right(), 541);
    QVERIFY2(std::abs(title.top() - 16) <= 2 && std::abs(title.bottom() - 33) <= 1, qPrintable(QStringLiteral("title y %1..%2").arg(title.top()).arg(title.bottom())));
    for (int slot = 0; slot < 18; ++slot) {
        const int left = 116 + 24 * slot;
        // Each 18-wide slot must hold red and, except the last, be followed by 6 red-free columns,
        // so the 18 characters sit one per slot.
        QVERIFY2(RedBox(picture_, QRect(left, 2, 18, 44)).isValid(), qPrintable(QStringLiteral("character %1 missing").arg(slot)));
        if (slot < 17)
            QVERIFY2(!RedBox(picture_, QRect(left + 18, 2, 6, 44)).isValid(), qPrintable(QStringLiteral("no gap after character %1").arg(slot)));
    }

    // "单位:MM²" from x 603 to x 675 on the title's line, about 13 high, the
    // "2" (the last glyph) hanging from the top of the line.
    QVERIFY2(std::abs(unit.left() - 603) <= 1 && std::abs(unit.right() - 675) <= 2, qPrintable(QStringLiteral("unit x %1..%2").arg(unit.left()).arg(unit.right())));
    // The unit's ink ends on the same pixel row as the title's, so both sit on one line.
    QCOMPARE(unit.bottom(), title.bottom());
    QVERIFY2(unit.height() >= 12 && unit.height() <= 14, qPrintable(QStringLiteral("unit height %1").arg(unit.height())));
    // The last column run of the unit's box is the exponent, the last glyph drawn.
    const QRect exponent = RedBox(picture_, RedColumnRuns(picture_, unit).back());
    QCOMPARE(exponent.top(), unit.top());
    // Ending above the box's middle keeps the exponent raised: with a 13-high unit it must end by
    // unit.top() + 5.
    QVERIFY(exponent.bottom() < unit.top() + unit.height() / 2);
}

void TestSteelTablePicture::faces_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");

    // Each row pairs a face with the text it draws in the picture and the one family expected to
    // supply every glyph of that text.
    const SteelTableFonts fonts = SteelTableFaces();
    QTest::newRow("heading") << fonts.heading << QStringLiteral("间距") << QStringLiteral("WenQuanYi Zen Hei Sharp");
    QTest::newRow("title") << fonts.title << QStringLiteral("每米宽不同钢筋间距不同直径钢筋面积表") << QStringLiteral("AR PL UKai CN");
    QTest::newRow("unit label") << fonts.unitLabel << QStringLiteral("单位:") << QStringLiteral("AR PL UKai CN");
    QTest::newRow("unit") << fonts.unit << QStringLiteral("MM") << QStringLiteral("DejaVu Serif");
    QTest::newRow("exponent") << fonts.exponent << QStringLiteral("2") << QStringLiteral("DejaVu Serif");
}

void TestSteelTablePicture::faces()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(QString, family);
    // A one-entry list means no glyph of text fell back to another face.
    QCOMPARE(FamiliesDrawing(font, text), QStringList{family});
    // Without antialiasing, text pixels come out exactly red, which the colour-set and crispness
    // tests rely on.
    QVERIFY(font.styleStrategy() & QFont::NoAntialias);
}

// Runs initTestCase first, then the other slots in declaration order, each _data function feeding
// the slot of the same name.
QTEST_MAIN(TestSteelTablePicture)
#include "test_steel_table_picture.moc"
