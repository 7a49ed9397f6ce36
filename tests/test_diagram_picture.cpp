// The calculation diagram, checked pixel by pixel: its three colours, every
// line where the drawing puts it, the ticks' slant, the break lines' jogs, the
// load bands' bays, the arrowheads, the underlines, and every label in its
// place, in its face and with nothing else red anywhere.
#include "diagram_picture.h"

#include <QFontInfo>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

constexpr QRgb kGround = qRgb(191, 191, 191);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);

// The face a text is set in: one of the picture's own faces.
using Face = QFont DiagramFonts::*;

QFont FontOf(Face face)
{
    return DiagramFaces().*face;
}

// Where a run of pixels in `colour` stops being that colour, as "(x, y) is
// #rrggbb"; empty when every pixel matches.
QString FirstMismatch(const QImage& image, QRect run, QRgb colour)
{
    for (int y = run.top(); y <= run.bottom(); ++y)
        for (int x = run.left(); x <= run.right(); ++x)
            if (image.pixel(x, y) != colour)
                return QStringLiteral("(%1, %2) is #%3").arg(x).arg(y).arg(image.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
    return {};
}

QRect RedBox(const QImage& image, QRect region)
{
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixel(x, y) == kRed)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The pixels of `text` in `font`, cropped to its ink, red on black; turned
// as a label beside a vertical dimension line when `turned`.
QImage TextInk(const QString& text, const QFont& font, bool turned)
{
    QImage canvas(400, 120, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(QColor(kRed));
        painter.drawText(QPoint(20, 80), text);
    }
    const QImage ink = canvas.copy(RedBox(canvas, canvas.rect()));
    if (!turned)
        return ink;
    // A quarter turn anticlockwise, read from bottom to top: the text's first
    // column becomes the bottom row, its top row the leftmost column.
    QImage turnedInk(ink.height(), ink.width(), QImage::Format_RGB32);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            turnedInk.setPixel(y, ink.width() - 1 - x, ink.pixel(x, y));
    return turnedInk;
}

// The picture's red pixels in `box`, red on black.
QImage RedMask(const QImage& image, QRect box)
{
    QImage mask(box.size(), QImage::Format_RGB32);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            mask.setPixel(x, y, image.pixel(box.left() + x, box.top() + y) == kRed ? kRed : qRgb(0, 0, 0));
    return mask;
}

// The green runs along row `y` from `left` to `right`, as [first, last] pairs.
QList<QPair<int, int>> GreenRuns(const QImage& image, int y, int left, int right)
{
    QList<QPair<int, int>> runs;
    for (int x = left; x <= right; ++x) {
        if (image.pixel(x, y) != kGreen)
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

// The regions that the labels stand in, with what each one says and how.
struct LabelPlace {
    const char* name;
    const char* text;
    Face face;
    bool turned;
    QRect region;  // inclusive; holds the whole label and no other red
};

const QList<LabelPlace>& LabelPlaces()
{
    static const QList<LabelPlace> places{
        // Plan.
        {"Bb turned, left of its line", "Bb", &DiagramFonts::latin, true, QRect(QPoint(230, 44), QPoint(263, 81))},
        {"Byq left of the drawing's left wall", "Byq", &DiagramFonts::latin, false, QRect(QPoint(0, 120), QPoint(54, 153))},
        {"Bzq right of the drawing's right wall", "Bzq", &DiagramFonts::latin, false, QRect(QPoint(466, 120), QPoint(504, 153))},
        {"Bqq turned, above the front wall", "Bqq", &DiagramFonts::latin, true, QRect(QPoint(230, 130), QPoint(263, 186))},
        {"A by the upper section mark", "A", &DiagramFonts::sectionLetter, false, QRect(QPoint(299, 0), QPoint(340, 40))},
        {"A by the lower section mark", "A", &DiagramFonts::sectionLetter, false, QRect(QPoint(299, 211), QPoint(340, 256))},
        {"Bk above the middle of its line", "Bk", &DiagramFonts::latin, false, QRect(QPoint(230, 255), QPoint(290, 288))},
        // Section.
        {"Hb turned, left of its line", "Hb", &DiagramFonts::latin, true, QRect(QPoint(505, 144), QPoint(527, 174))},
        {"H turned, between free end and line", "H", &DiagramFonts::narrowLatin, true, QRect(QPoint(799, 144), QPoint(871, 155))},
        {"Bb above the line, over the lintel", "Bb", &DiagramFonts::latin, false, QRect(QPoint(634, 200), QPoint(671, 239))},
        {"L above the line, over the projection", "L", &DiagramFonts::latin, false, QRect(QPoint(673, 200), QPoint(797, 239))},
        {"Qg above the lowest band", "Qg", &DiagramFonts::latin, false, QRect(QPoint(672, 96), QPoint(760, 123))},
        {"Qp above the middle band", "Qp", &DiagramFonts::latin, false, QRect(QPoint(672, 50), QPoint(760, 75))},
        {"side-wall load above the top band", "左右墙,窗线荷载", &DiagramFonts::chinese, false,
         QRect(QPoint(672, 0), QPoint(797, 28))},
        {"Ff right of the upper arrowhead", "附加集中荷载Ff", &DiagramFonts::chinese, false,
         QRect(QPoint(799, 60), QPoint(914, 100))},
        {"front-wall load right of the lower arrowhead", "前墙,窗集中荷载", &DiagramFonts::chinese, false,
         QRect(QPoint(799, 105), QPoint(914, 142))},
    };
    return places;
}

const QRect kTitleBox(QPoint(297, 308), QPoint(646, 344));
const QList<QRect> kUnderlines{QRect(QPoint(272, 349), QPoint(664, 350)), QRect(QPoint(272, 355), QPoint(664, 356))};

}  // namespace

class TestDiagramPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeAndExactlyThreeColours();
    void facesAreInstalledAndCoverTheirTexts_data();
    void facesAreInstalledAndCoverTheirTexts();
    void faceSizes_data();
    void faceSizes();
    void lines_data();
    void lines();
    void ticksSlantPerDirection_data();
    void ticksSlantPerDirection();
    void breakLinesJog_data();
    void breakLinesJog();
    void sectionMarks();
    void loadBandsHaveTwelveEqualBays_data();
    void loadBandsHaveTwelveEqualBays();
    void arrowsShareTheFreeEndsShaft();
    void titleUnderlines();
    void statedTextBoxes_data();
    void statedTextBoxes();
    void turnedHBetweenItsExtensionLines();
    void noTextTouchesALine();
    void labelsSayTheirTextInTheirPlace_data();
    void labelsSayTheirTextInTheirPlace();
    void noRedOutsideTheTexts();

private:
    QImage picture_;
};

void TestDiagramPicture::initTestCase()
{
    picture_ = DrawDiagramPicture();
    QCOMPARE(picture_.size(), QSize(915, 365));
    QVERIFY(!picture_.hasAlphaChannel());
    if (qEnvironmentVariableIsSet("KESTRAVA_SAVE_DIAGRAM"))
        picture_.save(qEnvironmentVariable("KESTRAVA_SAVE_DIAGRAM"));
}

void TestDiagramPicture::sizeAndExactlyThreeColours()
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture_.height(); ++y)
        for (int x = 0; x < picture_.width(); ++x)
            colours.insert(picture_.pixel(x, y) | 0xff000000);
    QCOMPARE(colours, (QSet<QRgb>{kGround, kGreen, kRed}));
}

void TestDiagramPicture::facesAreInstalledAndCoverTheirTexts_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("script");
    QTest::addColumn<QString>("texts");
    QTest::newRow("Latin labels: DejaVu Serif")
        << FontOf(&DiagramFonts::latin) << "DejaVu Serif" << int(QFontDatabase::Latin) << "BbyqzkHLQgp";
    QTest::newRow("narrow Latin label: DejaVu Serif")
        << FontOf(&DiagramFonts::narrowLatin) << "DejaVu Serif" << int(QFontDatabase::Latin) << "H";
    QTest::newRow("section letters: DejaVu Serif")
        << FontOf(&DiagramFonts::sectionLetter) << "DejaVu Serif" << int(QFontDatabase::Latin) << "A";
    QTest::newRow("Chinese labels: WenQuanYi Zen Hei Sharp")
        << FontOf(&DiagramFonts::chinese) << "WenQuanYi Zen Hei Sharp" << int(QFontDatabase::SimplifiedChinese)
        << "左右墙,窗线荷载附加集中Ff前";
    QTest::newRow("title: Noto Serif CJK SC")
        << FontOf(&DiagramFonts::title) << "Noto Serif CJK SC" << int(QFontDatabase::SimplifiedChinese) << "Kestrava简图";
}

void TestDiagramPicture::facesAreInstalledAndCoverTheirTexts()
{
    QFETCH(QFont, font);
    QFETCH(QString, family);
    QFETCH(int, script);
    QFETCH(QString, texts);
    QVERIFY(font.styleStrategy() & QFont::NoAntialias);
    // A missing package shows here as fontconfig's substitute.
    QCOMPARE(QFontInfo(font).family(), family);
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::WritingSystem(script));
    QCOMPARE(raw.familyName(), family);
    // Every character comes from that face, none from a fallback.
    for (const QChar c : texts)
        QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c)));
    if (family == QLatin1String("DejaVu Serif"))
        QVERIFY2(QFontInfo(font).styleName().contains(QLatin1String("Condensed")),
                 "the narrow serif comes from the condensed face (fonts-dejavu-extra)");
}

void TestDiagramPicture::faceSizes_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<int>("maxHeight");
    QTest::newRow("capitals about 15") << FontOf(&DiagramFonts::latin) << "BHL" << 14 << 16;
    QTest::newRow("section letter about 22") << FontOf(&DiagramFonts::sectionLetter) << "A" << 21 << 23;
    QTest::newRow("Chinese about 14") << FontOf(&DiagramFonts::chinese) << "荷载墙窗" << 13 << 15;
    QTest::newRow("title about 36") << FontOf(&DiagramFonts::title) << "简图" << 35 << 37;
}

void TestDiagramPicture::faceSizes()
{
    QFETCH(QFont, font);
    QFETCH(QString, sample);
    QFETCH(int, minHeight);
    QFETCH(int, maxHeight);
    const int height = TextInk(sample, font, false).height();
    QVERIFY2(height >= minHeight && height <= maxHeight, qPrintable(QString::number(height)));
}

void TestDiagramPicture::lines_data()
{
    QTest::addColumn<QRect>("run");             // all green, ends included
    QTest::addColumn<QList<QPoint>>("ground");  // beside it or past its ends
    auto row = [](const char* name, QPoint a, QPoint b, QList<QPoint> ground) {
        QTest::newRow(name) << QRect(a, b) << ground;
    };
    // Plan.
    row("band upper line", {16, 43}, {504, 43}, {{15, 43}, {505, 43}, {100, 42}, {100, 44}});
    row("band lower line", {16, 82}, {504, 82}, {{15, 82}, {505, 82}, {30, 81}, {30, 83}});
    row("outer face, drawing's left", {55, 82}, {55, 208}, {{54, 120}, {56, 120}, {55, 209}});
    row("outer face, drawing's right", {465, 82}, {465, 208}, {{464, 120}, {466, 120}, {465, 209}});
    row("outer face, front", {55, 208}, {465, 208}, {{54, 208}, {466, 208}, {150, 207}, {150, 209}});
    row("inner face, drawing's left", {76, 82}, {76, 187}, {{75, 120}, {77, 120}, {76, 188}});
    row("inner face, drawing's right", {444, 82}, {444, 187}, {{443, 120}, {445, 120}, {444, 188}});
    row("inner face, front", {76, 187}, {444, 187}, {{75, 187}, {445, 187}, {150, 186}, {150, 188}});
    row("Bb dimension", {264, 43}, {264, 82}, {{263, 60}, {265, 60}});
    row("Byq dimension", {55, 154}, {76, 154}, {{65, 153}, {65, 155}});
    row("Bzq dimension", {444, 154}, {465, 154}, {{455, 153}, {455, 155}});
    row("Bqq dimension", {264, 187}, {264, 208}, {{263, 197}, {265, 197}});
    row("Bk dimension", {55, 289}, {465, 289}, {{150, 288}, {150, 290}});
    row("Bk extension, left", {55, 253}, {55, 300}, {{55, 252}, {55, 301}, {54, 270}, {56, 270}});
    row("Bk extension, right", {465, 253}, {465, 300}, {{465, 252}, {465, 301}, {464, 270}, {466, 270}});
    // Section.
    row("slab top face", {581, 143}, {798, 143}, {{600, 142}, {600, 144}, {799, 143}});
    row("slab bottom face, root", {581, 156}, {633, 156}, {{600, 155}, {600, 157}, {634, 156}});
    row("slab bottom face, cantilever", {672, 156}, {798, 156}, {{700, 155}, {700, 157}, {671, 156}, {799, 156}});
    row("free end and shaft", {798, 17}, {798, 156}, {{798, 16}, {798, 157}, {799, 150}, {797, 150}, {799, 60}});
    row("lintel face, left", {633, 156}, {633, 175}, {{632, 165}, {634, 165}, {633, 176}});
    row("lintel face, right", {672, 156}, {672, 175}, {{671, 165}, {673, 165}, {672, 176}});
    row("lintel bottom", {633, 175}, {672, 175}, {{650, 174}, {650, 176}});
    row("Hb dimension", {528, 143}, {528, 175}, {{527, 159}, {529, 159}});
    row("Hb extension, top", {517, 143}, {550, 143}, {{516, 143}, {551, 143}, {540, 142}, {540, 144}});
    row("Hb extension, bottom", {517, 175}, {550, 175}, {{516, 175}, {551, 175}, {540, 174}, {540, 176}});
    row("H dimension", {872, 143}, {872, 156}, {{871, 149}, {873, 149}});
    row("H extension, top", {849, 143}, {883, 143}, {{848, 143}, {884, 143}, {860, 142}, {860, 144}});
    row("H extension, bottom", {849, 156}, {883, 156}, {{848, 156}, {884, 156}, {860, 155}, {860, 157}});
    row("Bb and L dimension", {633, 240}, {798, 240}, {{650, 239}, {650, 241}, {730, 239}, {730, 241}});
    row("extension at 633", {633, 208}, {633, 251}, {{633, 207}, {633, 252}, {632, 220}, {634, 220}});
    row("extension at 672", {672, 208}, {672, 251}, {{672, 207}, {672, 252}, {671, 220}, {673, 220}});
    row("extension at 798", {798, 208}, {798, 251}, {{798, 207}, {798, 252}, {797, 220}, {799, 220}});
}

void TestDiagramPicture::lines()
{
    QFETCH(QRect, run);
    QFETCH(QList<QPoint>, ground);
    const QString mismatch = FirstMismatch(picture_, run, kGreen);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    for (const QPoint& p : ground)
        QVERIFY2(picture_.pixel(p) == kGround, qPrintable(FirstMismatch(picture_, QRect(p, p), kGround)));
}

void TestDiagramPicture::ticksSlantPerDirection_data()
{
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<bool>("horizontalLine");
    const struct {
        const char* name;
        QPoint end;
        bool horizontal;
    } ends[] = {
        {"Bb top", {264, 43}, false},         {"Bb bottom", {264, 82}, false},
        {"Byq left", {55, 154}, true},        {"Byq right", {76, 154}, true},
        {"Bzq left", {444, 154}, true},       {"Bzq right", {465, 154}, true},
        {"Bqq top", {264, 187}, false},       {"Bqq bottom", {264, 208}, false},
        {"Bk left", {55, 289}, true},         {"Bk right", {465, 289}, true},
        {"Hb top", {528, 143}, false},        {"Hb bottom", {528, 175}, false},
        {"H top", {872, 143}, false},         {"H bottom", {872, 156}, false},
        {"Bb/L at lintel's root", {633, 240}, true}, {"Bb/L at lintel's face", {672, 240}, true},
        {"Bb/L at free end", {798, 240}, true},
    };
    for (const auto& e : ends)
        QTest::newRow(e.name) << e.end << e.horizontal;
}

void TestDiagramPicture::ticksSlantPerDirection()
{
    QFETCH(QPoint, end);
    QFETCH(bool, horizontalLine);
    // Rising to the right on horizontal lines, falling on vertical ones: the
    // stroke reaches four rows to each side along its diagonal and leaves the
    // other diagonal empty.
    const int rise = horizontalLine ? -1 : 1;
    for (int k : {3, 4}) {
        QCOMPARE(picture_.pixel(end + QPoint(k, rise * k)), kGreen);
        QCOMPARE(picture_.pixel(end - QPoint(k, rise * k)), kGreen);
        QCOMPARE(picture_.pixel(end + QPoint(k, -rise * k)), kGround);
        QCOMPARE(picture_.pixel(end - QPoint(k, -rise * k)), kGround);
    }
    // About 12 pixels long: nothing at the sixth row out.
    QCOMPARE(picture_.pixel(end + QPoint(6, rise * 6)), kGround);
    QCOMPARE(picture_.pixel(end - QPoint(6, rise * 6)), kGround);
}

void TestDiagramPicture::breakLinesJog_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("stroke");
    QTest::addColumn<int>("reach");
    QTest::addColumn<int>("gapTop");     // the line itself is open from here
    QTest::addColumn<int>("gapBottom");  // to here, where the jog takes over
    QTest::newRow("band, left end") << 16 << 23 << 103 << 63 << 16 << 58 << 67;
    QTest::newRow("band, right end") << 504 << 23 << 103 << 63 << 16 << 58 << 67;
    QTest::newRow("slab, broken end") << 581 << 134 << 166 << 150 << 8 << 146 << 154;
}

void TestDiagramPicture::breakLinesJog()
{
    QFETCH(int, x);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, stroke);
    QFETCH(int, reach);
    QFETCH(int, gapTop);
    QFETCH(int, gapBottom);
    // Straight above and below the jog, beyond both faces of the member.
    QVERIFY(FirstMismatch(picture_, QRect(QPoint(x, top), QPoint(x, gapTop - 2)), kGreen).isEmpty());
    QVERIFY(FirstMismatch(picture_, QRect(QPoint(x, gapBottom + 2), QPoint(x, bottom)), kGreen).isEmpty());
    QCOMPARE(picture_.pixel(x, top - 1), kGround);
    QCOMPARE(picture_.pixel(x, bottom + 1), kGround);
    // The jog's stroke across, and the line itself open beside it.
    QVERIFY(FirstMismatch(picture_, QRect(QPoint(x - reach, stroke), QPoint(x + reach, stroke)), kGreen).isEmpty());
    if (x - reach > 0)
        QCOMPARE(picture_.pixel(x - reach - 1, stroke), kGround);
    QCOMPARE(picture_.pixel(x + reach + 1, stroke), kGround);
    QCOMPARE(picture_.pixel(x, (gapTop + stroke) / 2), kGround);
    QCOMPARE(picture_.pixel(x, (stroke + gapBottom + 1) / 2), kGround);
    // Z-shaped: out to the right above the stroke, back from the left below.
    const auto anyGreen = [&](int column, int fromRow, int toRow) {
        return !FirstMismatch(picture_, QRect(QPoint(column, fromRow), QPoint(column, toRow)), kGround).isEmpty();
    };
    QVERIFY(anyGreen(x + reach / 2, gapTop, stroke - 1));
    QVERIFY(!anyGreen(x - reach / 2, gapTop, stroke - 1));
    QVERIFY(anyGreen(x - reach / 2, stroke + 1, gapBottom));
    QVERIFY(!anyGreen(x + reach / 2, stroke + 1, gapBottom));
}

void TestDiagramPicture::sectionMarks()
{
    // Two pixels wide on x 297, above the band and below the front wall.
    for (const QRect bar : {QRect(QPoint(297, 3), QPoint(298, 35)), QRect(QPoint(297, 217), QPoint(298, 250))}) {
        QVERIFY2(FirstMismatch(picture_, bar, kGreen).isEmpty(), qPrintable(FirstMismatch(picture_, bar, kGreen)));
        QCOMPARE(picture_.pixel(297, bar.top() - 1), kGround);
        QCOMPARE(picture_.pixel(297, bar.bottom() + 1), kGround);
        QCOMPARE(picture_.pixel(296, bar.center().y()), kGround);
        QCOMPARE(picture_.pixel(299, bar.center().y()), kGround);
    }
}

void TestDiagramPicture::loadBandsHaveTwelveEqualBays_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("Qg, on the slab") << 124 << 143;
    QTest::newRow("Qp") << 76 << 95;
    QTest::newRow("side walls") << 29 << 49;
}

void TestDiagramPicture::loadBandsHaveTwelveEqualBays()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    for (int y : {top, bottom})
        QVERIFY(FirstMismatch(picture_, QRect(QPoint(672, y), QPoint(798, y)), kGreen).isEmpty());
    QCOMPARE(picture_.pixel(671, top), kGround);
    // Along the row above the lower edge (clear of the arrowheads but for
    // their tips on the shaft): 13 one-pixel lines, the outer ones on the
    // band's ends, with 12 bays between that differ by a pixel at most.
    const QList<QPair<int, int>> runs = GreenRuns(picture_, bottom - 1, 660, 797 + 1);
    QCOMPARE(runs.size(), 13);
    QCOMPARE(runs.first().first, 672);
    QCOMPARE(runs.last().second, 798);
    int narrowest = 1000, widest = 0;
    for (qsizetype i = 1; i < runs.size(); ++i) {
        QCOMPARE(runs[i].first, runs[i].second);
        const int bay = runs[i].first - runs[i - 1].second;
        narrowest = std::min(narrowest, bay);
        widest = std::max(widest, bay);
    }
    QVERIFY2(widest - narrowest <= 1, qPrintable(QStringLiteral("%1..%2").arg(narrowest).arg(widest)));
    for (int y = top; y <= bottom; ++y)
        QCOMPARE(picture_.pixel(672, y), kGreen);
}

void TestDiagramPicture::arrowsShareTheFreeEndsShaft()
{
    for (const int tip : {95, 141}) {
        // Pointing down: one pixel at the tip, 17 across at the base 30 rows
        // up, filled between, and nothing above the base.
        QCOMPARE(picture_.pixel(798, tip), kGreen);
        QCOMPARE(picture_.pixel(799, tip), kGround);
        QCOMPARE(picture_.pixel(800, tip - 1), kGround);
        const int base = tip - 29;
        QVERIFY(FirstMismatch(picture_, QRect(QPoint(790, base), QPoint(806, base)), kGreen).isEmpty());
        QCOMPARE(picture_.pixel(789, base), kGround);
        QCOMPARE(picture_.pixel(807, base), kGround);
        QCOMPARE(picture_.pixel(790, base - 1), kGround);
        QCOMPARE(picture_.pixel(806, base - 1), kGround);
        QVERIFY(FirstMismatch(picture_, QRect(QPoint(794, tip - 15), QPoint(802, tip - 15)), kGreen).isEmpty());
    }
}

void TestDiagramPicture::titleUnderlines()
{
    for (const QRect& line : kUnderlines) {
        QVERIFY2(FirstMismatch(picture_, line, kRed).isEmpty(), qPrintable(FirstMismatch(picture_, line, kRed)));
        // Nothing red just beside either end.
        QVERIFY(FirstMismatch(picture_, QRect(QPoint(266, line.top()), QPoint(271, line.bottom())), kGround).isEmpty());
        QVERIFY(FirstMismatch(picture_, QRect(QPoint(665, line.top()), QPoint(670, line.bottom())), kGround).isEmpty());
    }
    // Ground above, between and below the two lines.
    for (const int y : {348, 351, 352, 353, 354, 357})
        QVERIFY2(FirstMismatch(picture_, QRect(QPoint(260, y), QPoint(680, y)), kGround).isEmpty(), qPrintable(QString::number(y)));
}

void TestDiagramPicture::statedTextBoxes_data()
{
    QTest::addColumn<QRect>("box");         // the text's stated place, inclusive
    QTest::addColumn<QRect>("surrounding");  // around it, with no other red
    QTest::newRow("Bb turned") << QRect(QPoint(244, 51), QPoint(259, 68)) << QRect(QPoint(230, 44), QPoint(263, 81));
    QTest::newRow("Bqq turned") << QRect(QPoint(244, 152), QPoint(262, 179)) << QRect(QPoint(230, 130), QPoint(263, 186));
    QTest::newRow("title") << kTitleBox << QRect(QPoint(260, 290), QPoint(680, 347));
}

void TestDiagramPicture::statedTextBoxes()
{
    QFETCH(QRect, box);
    QFETCH(QRect, surrounding);
    // The ink fills the box exactly, from edge to edge.
    const QRect ink = RedBox(picture_, surrounding);
    QVERIFY2(ink == box, qPrintable(QStringLiteral("ink x %1..%2, y %3..%4")
                                        .arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom())));
}

void TestDiagramPicture::turnedHBetweenItsExtensionLines()
{
    // The H dimension: line at x 872, extension lines at y 143 and y 156 from
    // x 849. The label stands just left of the line, inside the extension
    // lines' mouth, a blank pixel clear of both of them; the lower tick, which
    // reaches left of the line on rows 152 to 155, must stay clear as well.
    const QRect ink = RedBox(picture_, QRect(QPoint(810, 140), QPoint(914, 170)));
    const QString where = QStringLiteral("H at x %1..%2, y %3..%4").arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom());
    QVERIFY2(ink.top() >= 145 && ink.bottom() <= 154, qPrintable(where));
    QVERIFY2(ink.left() >= 849 && ink.right() < 872, qPrintable(where));
    QVERIFY2(872 - ink.right() <= 8, qPrintable(where + QStringLiteral(": not just left of its line")));
    QVERIFY2(ink.width() > ink.height(), qPrintable(where + QStringLiteral(": not turned")));
}

void TestDiagramPicture::noTextTouchesALine()
{
    // Not even corner to corner: no red pixel has a green neighbour. This
    // keeps the front-wall load clear of the H dimension's upper tick below
    // it and the turned H clear of its lines and ticks.
    for (int y = 1; y < picture_.height() - 1; ++y)
        for (int x = 1; x < picture_.width() - 1; ++x) {
            if (picture_.pixel(x, y) != kRed)
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (picture_.pixel(x + dx, y + dy) == kGreen)
                        QFAIL(qPrintable(QStringLiteral("red (%1, %2) touches green (%3, %4)").arg(x).arg(y).arg(x + dx).arg(y + dy)));
        }
}

void TestDiagramPicture::labelsSayTheirTextInTheirPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QRect>("region");
    for (const LabelPlace& place : LabelPlaces())
        QTest::newRow(place.name) << QString::fromUtf8(place.text) << FontOf(place.face) << place.turned << place.region;
}

void TestDiagramPicture::labelsSayTheirTextInTheirPlace()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(bool, turned);
    QFETCH(QRect, region);
    const QRect ink = RedBox(picture_, region);
    QVERIFY(!ink.isEmpty());
    // The label is its text in its face, pixel for pixel, whole and unscaled.
    const QImage expected = TextInk(text, font, turned);
    QCOMPARE(RedMask(picture_, ink), expected);
}

void TestDiagramPicture::noRedOutsideTheTexts()
{
    QList<QRect> texts{QRect(QPoint(260, 290), QPoint(680, 347))};
    texts.append(kUnderlines);
    for (const LabelPlace& place : LabelPlaces())
        texts.append(place.region);
    for (int y = 0; y < picture_.height(); ++y)
        for (int x = 0; x < picture_.width(); ++x) {
            if (picture_.pixel(x, y) != kRed)
                continue;
            const bool inText = std::any_of(texts.begin(), texts.end(), [&](const QRect& r) { return r.contains(x, y); });
            QVERIFY2(inText, qPrintable(QStringLiteral("stray red at (%1, %2)").arg(x).arg(y)));
        }
}

QTEST_MAIN(TestDiagramPicture)
#include "test_diagram_picture.moc"
