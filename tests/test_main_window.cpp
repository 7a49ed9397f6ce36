// The main window on the offscreen platform: every control's kind, place,
// size and text, the preset lists and defaults, the fonts and colours of its
// own, the combo boxes keeping what was typed, the open lists drawing every
// entry whole, results shown from their first character, the names a screen
// reader gives, Enter and Esc pressing nothing, and the report of a stop.
//
// The expected layout is typed here, in twips as the window is laid out,
// independently of the tables the window is built from. The tab
// order is the window's own list; test_main_window_x11 checks it with Tab.
#include "edit_field.h"
#include "fonts.h"
#include "main_window_fixture.h"
#include "main_window_layout.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

enum class Kind { Label, Frame, TextBox, ComboBox, Button };

// Twips to pixels at 96 dpi, 15 twips a pixel, to the nearest pixel.
int Px(int twips) { return qRound(twips / 15.0); }

QStringList Range(int first, int last, int step)
{
    QStringList list;
    for (int v = first; v <= last; v += step)
        list << QString::number(v);
    return list;
}

// Geometry by the rules of each group of rows: left and size per column, top
// per row.
struct Expected {
    QString name;
    Kind kind;
    QString container;
    QString text;  // caption, or the default text of an input
    QRect pixels;
};

QList<Expected> ExpectedLayout()
{
    QList<Expected> all;
    auto add = [&](const char* name, Kind kind, const char* container, const char* text, int left, int top,
                   int width, int height) {
        all.append({QString::fromLatin1(name), kind, QString::fromLatin1(container), QString::fromUtf8(text),
                    QRect(Px(left), Px(top), Px(width), Px(height))});
    };

    add("Label1", Kind::Label, "Form1", "Kestrava", 3345, 240, 4215, 495);
    add("Frame1", Kind::Frame, "Form1", "阳台基本数据输入", 360, 1080, 10215, 4215);
    add("Frame2", Kind::Frame, "Frame1", "阳台板数据", 120, 360, 3615, 3735);
    add("Frame3", Kind::Frame, "Frame1", "阳台上窗及墙体数据", 3840, 360, 6255, 3255);
    add("Frame4", Kind::Frame, "Frame3", "墙数据", 120, 360, 3015, 2775);
    add("Frame5", Kind::Frame, "Frame3", "窗数据", 3240, 360, 2895, 1815);
    add("Command1", Kind::Button, "Frame3", "显示计算简图", 3720, 2280, 2055, 375);
    add("Command2", Kind::Button, "Frame3", "显示钢筋表", 3720, 2760, 2055, 375);
    add("Frame6", Kind::Frame, "Form1", "计算结果", 360, 5400, 5775, 1575);
    add("Command3", Kind::Button, "Form1", "计          算", 6360, 5760, 4215, 615);
    add("Label7", Kind::Label, "Form1", nullptr, 9000, 6720, 1815, 255);

    // Slab data: caption at left 120, 255 high; input at left 1680, 1095 wide,
    // combo 300 / text 270 high; "MM" at 3120 (255 wide), "KN/M^2" at 2880 (615 wide).
    struct SlabRow {
        const char* label; int top; int width; const char* caption;
        const char* input; Kind kind; int inputTop; const char* text;
        const char* unitLabel; const char* unit;
    };
    const SlabRow slab[] = {
        {"Label2(0)", 360, 1215, "悬 挑 板 厚 H", "Combo1", Kind::ComboBox, 337, "120", "Label2(7)", "MM"},
        {"Label2(1)", 728, 1455, "悬挑板挑出长度L", "Text1", Kind::TextBox, 720, "1200", "Label2(8)", "MM"},
        {"Label2(2)", 1080, 1455, "悬挑板上恒荷载Qg", "Text2", Kind::TextBox, 1072, "5.9", "Label2(9)", "KN/M^2"},
        {"Label2(3)", 1440, 1455, "悬挑板上活荷载Qp", "Text3", Kind::TextBox, 1432, "2.5", "Label2(10)", "KN/M^2"},
        {"Label2(4)", 1823, 1455, "悬挑板砼强度等级", "Combo2", Kind::ComboBox, 1800, "C20", nullptr, nullptr},
        {"Label2(5)", 2183, 1455, "悬挑板钢筋级别", "Combo3", Kind::ComboBox, 2160, "HPB235", nullptr, nullptr},
        {"Label2(25)", 2520, 1455, "悬挑板下过梁宽Bb", "Combo16", Kind::ComboBox, 2497, "240", "Label2(26)", "MM"},
        {"Label2(6)", 2880, 1455, "悬挑板下过梁高Hb", "Combo4", Kind::ComboBox, 2857, "300", "Label2(11)", "MM"},
        {"Label2(27)", 3240, 1215, "悬 挑 板 宽Bk", "Text9", Kind::TextBox, 3232, "3300", "Label2(28)", "MM"},
    };
    for (const SlabRow& r : slab) {
        add(r.label, Kind::Label, "Frame2", r.caption, 120, r.top, r.width, 255);
        add(r.input, r.kind, "Frame2", r.text, 1680, r.inputTop, 1095, r.kind == Kind::ComboBox ? 300 : 270);
        if (r.unitLabel) {
            const bool mm = qstrcmp(r.unit, "MM") == 0;
            add(r.unitLabel, Kind::Label, "Frame2", r.unit, mm ? 3120 : 2880, r.top, mm ? 255 : 615, 255);
        }
    }

    // Walls: caption at 240, 975 × 255; combo at 1320, 23 above, 855 × 300;
    // "KN/M^3" at 2280 (615 wide), "MM" at 2400 (255 wide).
    struct FrameRow {
        const char* label; int top; const char* caption; const char* input; const char* text;
        const char* unitLabel; const char* unit;
    };
    const FrameRow walls[] = {
        {"Label3(0)", 240, "墙体容重Gq", "Combo5", "10", "Label2(12)", "KN/M^3"},
        {"Label3(1)", 600, "左墙厚Bzq", "Combo6", "200", "Label2(13)", "MM"},
        {"Label3(2)", 960, "左墙高Hzq", "Combo7", "1500", "Label2(14)", "MM"},
        {"Label3(3)", 1320, "右墙厚Byq", "Combo8", "200", "Label2(15)", "MM"},
        {"Label3(4)", 1680, "右墙高Hyq", "Combo9", "900", "Label2(16)", "MM"},
        {"Label3(5)", 2040, "前墙厚Bqq", "Combo10", "200", "Label2(17)", "MM"},
        {"Label3(6)", 2400, "前墙高Hqq", "Combo11", "900", "Label2(18)", "MM"},
    };
    for (const FrameRow& r : walls) {
        const bool mm = qstrcmp(r.unit, "MM") == 0;
        add(r.label, Kind::Label, "Frame4", r.caption, 240, r.top, 975, 255);
        add(r.input, Kind::ComboBox, "Frame4", r.text, 1320, r.top - 23, 855, 300);
        add(r.unitLabel, Kind::Label, "Frame4", r.unit, mm ? 2400 : 2280, r.top, mm ? 255 : 615, 255);
    }

    // Windows: caption at 240, 975 wide (1095 for Gc); combo at 1320, 23 above,
    // 735 × 300; "KN/M^2" at 2160 (615 wide), "MM" at 2280 (255 wide).
    const FrameRow windows[] = {
        {"Label3(7)", 240, "窗平米重Gc", "Combo12", "0.45", "Label2(19)", "KN/M^2"},
        {"Label3(11)", 600, "左窗高Hzc", "Combo13", "0", "Label2(20)", "MM"},
        {"Label3(12)", 960, "右窗高Hyc", "Combo14", "2100", "Label2(21)", "MM"},
        {"Label3(13)", 1320, "前窗高Hqc", "Combo15", "2100", "Label2(22)", "MM"},
    };
    for (const FrameRow& r : windows) {
        const bool mm = qstrcmp(r.unit, "MM") == 0;
        add(r.label, Kind::Label, "Frame5", r.caption, 240, r.top, mm ? 975 : 1095, 255);
        add(r.input, Kind::ComboBox, "Frame5", r.text, 1320, r.top - 23, 735, 300);
        add(r.unitLabel, Kind::Label, "Frame5", r.unit, mm ? 2280 : 2160, r.top, mm ? 255 : 615, 255);
    }

    add("Label9(1)", Kind::Label, "Frame1", "悬挑板端部附加集中荷载Ff", 3960, 3840, 2175, 255);
    add("Text11", Kind::TextBox, "Frame1", "", 6360, 3832, 735, 270);
    add("Label2(30)", Kind::Label, "Frame1", "KN/M", 7320, 3840, 375, 255);

    // Results: boxes 855 × 270, labels 255 high.
    add("Label4(0)", Kind::Label, "Frame6", "总 弯 矩 M", 240, 488, 975, 255);
    add("Text4", Kind::TextBox, "Frame6", "", 1440, 480, 855, 270);
    add("Label2(23)", Kind::Label, "Frame6", "KN*M", 2520, 488, 615, 255);
    add("Label5", Kind::Label, "Frame6", "配筋面积As", 240, 848, 975, 255);
    add("Text5", Kind::TextBox, "Frame6", "", 1440, 840, 855, 270);
    add("Label2(24)", Kind::Label, "Frame6", "MM^2", 2520, 848, 375, 255);
    add("Label8(0)", Kind::Label, "Frame6", "配 筋 率ρ", 240, 1200, 975, 255);
    add("Text6", Kind::TextBox, "Frame6", "", 1440, 1192, 855, 270);
    add("Label4(1)", Kind::Label, "Frame6", "总线荷载G", 3120, 480, 975, 255);
    add("Text10", Kind::TextBox, "Frame6", "", 4200, 472, 855, 270);
    add("Label2(29)", Kind::Label, "Frame6", "KN/M", 5160, 480, 375, 255);
    add("Label8(1)", Kind::Label, "Frame6", "最小配筋率ρmin", 3120, 855, 1455, 255);
    add("Text7", Kind::TextBox, "Frame6", "", 4680, 840, 855, 270);
    add("Label8(2)", Kind::Label, "Frame6", "最大配筋率ρmax", 3120, 1200, 1455, 255);
    add("Text8", Kind::TextBox, "Frame6", "", 4680, 1200, 855, 270);
    return all;
}

// Object names of every control.
QStringList AllControlNames()
{
    QStringList names;
    for (const Expected& e : ExpectedLayout())
        names << e.name;
    return names;
}

// The text a control shows: a caption, or the text of a box.
QString ShownText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(w))
        return frame->title();
    if (auto* button = qobject_cast<const QPushButton*>(w))
        return button->text();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (auto* box = qobject_cast<const QLineEdit*>(w))
        return box->text();
    return QStringLiteral("<not a control>");
}

bool IsKind(const QWidget* w, Kind kind)
{
    switch (kind) {
    case Kind::Label: return qobject_cast<const QLabel*>(w) != nullptr;
    case Kind::Frame: return qobject_cast<const QGroupBox*>(w) != nullptr;
    case Kind::TextBox: return qobject_cast<const QLineEdit*>(w) != nullptr;
    case Kind::ComboBox: {
        auto* combo = qobject_cast<const QComboBox*>(w);
        return combo && combo->isEditable();
    }
    case Kind::Button: return qobject_cast<const QPushButton*>(w) != nullptr;
    }
    return false;
}

// The columns where `image` differs from its background, its most frequent
// colour: first and last, or (-1, -1) when none does.
std::pair<int, int> InkColumns(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    const QRgb background = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                                             [](auto a, auto b) { return a.second < b.second; })->first;
    auto differs = [background](QRgb colour) {
        return qAbs(qRed(colour) - qRed(background)) + qAbs(qGreen(colour) - qGreen(background))
                   + qAbs(qBlue(colour) - qBlue(background))
               > 192;
    };
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (differs(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Whether `box` shows its text from the first character: every column inside
// its right frame edge looks as in a line edit of the same kind and height
// wide enough for the whole text, which shows the text from its start.
bool ShowsFromStart(QLineEdit& box)
{
    QLineEdit roomy;
    roomy.setFont(box.font());
    roomy.setFrame(box.hasFrame());
    roomy.resize(box.fontMetrics().horizontalAdvance(box.text()) + 100, box.height());
    roomy.setText(box.text());
    const QImage shown = box.grab().toImage();
    const QImage whole = roomy.grab().toImage();
    const int innerRight = box.width() - 3;  // left of the 2-px frame and the text margin
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < innerRight; ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y))
                return false;
        }
    }
    return true;
}

// The caption that stands beside `input` on its row: of the labels in the
// same frame left of it, the one nearest to its middle, then to its left edge.
QString CaptionBeside(const QWidget& input)
{
    const QRect box = input.geometry();
    auto distance = [&box](const QLabel* label) {
        return std::pair(qAbs(label->geometry().center().y() - box.center().y()), box.left() - label->geometry().left());
    };
    const QLabel* nearest = nullptr;
    for (const QLabel* label : input.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->geometry().left() < box.left() && (!nearest || distance(label) < distance(nearest)))
            nearest = label;
    }
    return nearest ? nearest->text() : QString();
}

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(no accessible interface)");
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class TestMainWindow : public MainWindowFixture {
    Q_OBJECT

private slots:
    void controls_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        for (const Expected& e : ExpectedLayout())
            QTest::newRow(qPrintable(e.name)) << e.kind << e.container << e.text << e.pixels;
    }

    // Kind, container, caption or default text, place and size of every control.
    void controls()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, container);
        QFETCH(QString, text);
        QFETCH(QRect, place);

        auto* w = control(QTest::currentDataTag());
        QVERIFY(IsKind(w, kind));
        QCOMPARE(w->parentWidget()->objectName(), container);
        QCOMPARE(w->geometry(), place);
        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());
        if (qstrcmp(QTest::currentDataTag(), "Label7") == 0)
            QVERIFY(!ShownText(w).isEmpty());  // the clock, written before the window was shown
        else
            QCOMPARE(ShownText(w), text);
        if (kind == Kind::Label || kind == Kind::Frame)
            QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        if (kind == Kind::Label) {
            auto* label = static_cast<QLabel*>(w);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->alignment() & Qt::AlignLeft);
            QCOMPARE(label->frameShape(), QFrame::NoFrame);
        }
    }

    // The window holds the controls above and no others (besides the parts
    // Qt builds inside a combo box), and Timer1.
    void noOtherControls()
    {
        QStringList named;
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                named << w->objectName();
        }
        QStringList expected = AllControlNames();
        named.sort();
        expected.sort();
        QCOMPARE(named, expected);

        auto* timer = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QCOMPARE(timer->parent(), window_.get());
    }

    void window()
    {
        QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Kestrava"));
        QCOMPARE(window_->size(), QSize(732, 476));
        QVERIFY(window_->isWindow());
        QVERIFY(window_->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(window_->windowState(), Qt::WindowNoState);
        const Qt::WindowFlags flags = window_->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(!(flags & Qt::CustomizeWindowHint));  // the platform's full set of title-bar buttons
        QVERIFY(window_->minimumSize().isNull());
        QCOMPARE(window_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

        const QImage expectedIcon = QIcon(QStringLiteral(":/icons/kestrava.png")).pixmap(64).toImage();
        QVERIFY(!expectedIcon.isNull());
        QCOMPARE(window_->windowIcon().pixmap(64).toImage(), expectedIcon);

        // The window sets neither a font nor a colour of its own.
        QVERIFY(!window_->testAttribute(Qt::WA_SetFont));
        QVERIFY(!window_->testAttribute(Qt::WA_SetPalette));
    }

    // Label1 and Command3 have fonts of their own (and Label1 a colour); every
    // other control shows the application's default font and colours.
    void fonts()
    {
        struct Own {
            const char* name;
            QString family;
            int pixelSize;
        };
        const Own own[] = {
            {"Label1", Fonts::kBrushFamilies.first(), 29},    // 21.75 pt
            {"Command3", Fonts::kSongFamilies.first(), 20},  // 15 pt
        };
        for (const Own& o : own) {
            auto* w = control(o.name);
            const QFont font = w->font();
            QCOMPARE(QFontInfo(font).family(), o.family);
            QCOMPARE(font.pixelSize(), o.pixelSize);
            QVERIFY(font.bold());
            QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        }
        QCOMPARE(control("Label1")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        QVERIFY(control("Label1")->testAttribute(Qt::WA_SetPalette));
        QVERIFY(!control("Command3")->testAttribute(Qt::WA_SetPalette));

        const QFont defaultFont = Fonts::Default();
        QCOMPARE(QFontInfo(defaultFont).family(), Fonts::kDefaultFamilies.first());
        for (const QString& name : AllControlNames()) {
            if (name == QLatin1String("Label1") || name == QLatin1String("Command3"))
                continue;
            auto* w = window_->findChild<QWidget*>(name);
            QVERIFY2(!w->testAttribute(Qt::WA_SetFont) && !w->testAttribute(Qt::WA_SetPalette), qPrintable(name));
            QVERIFY2(w->font() == defaultFont, qPrintable(name));
            QVERIFY2(QFontInfo(w->font()).family() == Fonts::kDefaultFamilies.first(), qPrintable(name));
        }
    }

    void presets_data()
    {
        const QStringList wallThicknesses{"60", "70", "80", "90", "100", "110", "120", "150", "190", "200",
                                          "240", "250", "300", "370"};
        const QStringList wallHeights = QStringList{"0"} + Range(500, 3300, 100);
        const QStringList windowHeights = QStringList{"0"} + Range(1500, 3300, 100);
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("count");
        QTest::newRow("Combo1") << Range(60, 200, 10) << 15;
        QTest::newRow("Combo2") << QStringList{"C15", "C20", "C25", "C30", "C35", "C40"} << 6;
        QTest::newRow("Combo3") << QStringList{"HPB235", "HRB335", "HRB400"} << 3;
        QTest::newRow("Combo16") << QStringList{"0", "120", "150", "180", "200", "240", "250", "300", "370",
                                                "400", "450"} << 11;
        QTest::newRow("Combo4") << QStringList{"200", "240", "250", "300", "350", "370", "400", "450", "500",
                                               "550", "600", "650", "700", "750", "800", "850", "900", "950",
                                               "1000"} << 19;
        QTest::newRow("Combo5") << Range(5, 28, 1) << 24;
        QTest::newRow("Combo6") << wallThicknesses << 14;
        QTest::newRow("Combo7") << wallHeights << 30;
        QTest::newRow("Combo8") << wallThicknesses << 14;
        QTest::newRow("Combo9") << wallHeights << 30;
        QTest::newRow("Combo10") << wallThicknesses << 14;
        QTest::newRow("Combo11") << wallHeights << 30;
        QTest::newRow("Combo12") << QStringList{"0.3", "0.45", "0.6", "0.9", "1.2"} << 5;
        QTest::newRow("Combo13") << windowHeights << 20;
        QTest::newRow("Combo14") << windowHeights << 20;
        QTest::newRow("Combo15") << windowHeights << 20;
    }

    // The drop-down lists, in their order, unsorted.
    void presets()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, count);
        QCOMPARE(entries.size(), count);
        auto* combo = control<QComboBox>(QTest::currentDataTag());
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, entries);
    }

    void comboKeepsTypedText_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::newRow("value not in the list") << "Combo1" << "125";
        QTest::newRow("prefix of an entry") << "Combo7" << "15";
        QTest::newRow("single digit before 50") << "Combo1" << "5";
        QTest::newRow("entry but for case") << "Combo2" << "c20";
        QTest::newRow("entry with a trailing blank") << "Combo2" << "C20 ";
        QTest::newRow("steel grade in lower case") << "Combo3" << "hpb235";
        QTest::newRow("letters in Hb") << "Combo4" << "abc";
    }

    // A combo box's text is what was typed: Return neither adds it to the
    // fixed list nor replaces it by a similar entry, and nothing completes it.
    void comboKeepsTypedText()
    {
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        auto* box = control<QComboBox>(qPrintable(combo));
        QStringList before;
        for (int i = 0; i < box->count(); ++i)
            before << box->itemText(i);

        box->lineEdit()->selectAll();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->currentText(), typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->currentText(), typed);
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(box->currentText(), typed);

        QStringList after;
        for (int i = 0; i < box->count(); ++i)
            after << box->itemText(i);
        QCOMPARE(after, before);
    }

    // Choosing an entry replaces the whole text by it.
    void choosingAnEntryReplacesText()
    {
        auto* combo = control<QComboBox>("Combo1");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QStringLiteral("125"));
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QModelIndex entry = list->model()->index(combo->findText(QStringLiteral("150")), 0);
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentText(), QStringLiteral("150"));
    }

    void listsDrawEveryEntryWhole_data() { presets_data(); }

    // Every entry of an open list is drawn whole, beside the scroll bar where
    // the list has one: the ink of its row spans the entry's full text, not
    // "..." or a cut-off part. The box keeps its size and place.
    void listsDrawEveryEntryWhole()
    {
        auto* combo = control<QComboBox>(QTest::currentDataTag());
        const QRect box = combo->geometry();
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        QTest::mousePress(combo, Qt::LeftButton, {}, arrow.center());
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->verticalScrollBar()->isVisible(), combo->count() > combo->maxVisibleItems());

        const QFontMetrics metrics(combo->font());
        QStringList cut;
        for (int row = 0; row < combo->count(); ++row) {
            const QModelIndex entry = list->model()->index(row, 0);
            list->scrollTo(entry);
            const QRect rect = list->visualRect(entry);
            const QString text = combo->itemText(row);
            // Inside the dotted frame around the current entry.
            const auto [first, last] = InkColumns(list->viewport()->grab(rect.adjusted(1, 1, -1, -1)).toImage());
            const int inkWidth = last - first + 1;
            const int textWidth = metrics.boundingRect(text).width();
            if (!list->viewport()->rect().contains(rect) || first < 0 || qAbs(inkWidth - textWidth) > 2)
                cut << QStringLiteral("%1 (%2 px of ink, %3 px of text)").arg(text).arg(inkWidth).arg(textWidth);
        }
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
        QCOMPARE(combo->geometry(), box);
    }

    // The six result boxes: the text boxes of the results frame.
    QList<QLineEdit*> resultBoxes() const { return control("Frame6")->findChildren<QLineEdit*>(); }

    void resultsShowTheirStart_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"-37.51331", "0.2357143", "1.234568E+08"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }

    // A result wider than its box shows its first character (a minus sign
    // above all) in each of the six boxes; the whole text stays in the box.
    void resultsShowTheirStart()
    {
        QFETCH(QString, text);
        const QList<QLineEdit*> boxes = resultBoxes();
        QCOMPARE(boxes.size(), 6);
        for (QLineEdit* box : boxes) {
            box->setText(text);  // the cursor at the end: a text wider than the box scrolls
            QVERIFY2(!ShowsFromStart(*box), "the text must be wider than the box");

            ShowText(*box, text);
            QCOMPARE(box->text(), text);
            QVERIFY2(ShowsFromStart(*box), qPrintable(box->objectName()));
        }
    }

    // The texts that a press writes show from their start too.
    void resultsOfAPressShowTheirStart()
    {
        auto* load = control<QLineEdit>("Text2");
        load->selectAll();
        QTest::keyClicks(load, QStringLiteral("-50"));
        QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>("Text4")->text(), QStringLiteral("-37.51331"));
        for (QLineEdit* box : resultBoxes())
            QVERIFY2(ShowsFromStart(*box), qPrintable(box->objectName()));
    }

    // A screen reader names every text box and combo box by the caption
    // beside it, every button by its caption and the clock by its text; a
    // combo box's value is its text.
    void screenReaderNames()
    {
        for (QLineEdit* box : window_->findChildren<QLineEdit*>(Qt::FindChildrenRecursively)) {
            if (qobject_cast<QComboBox*>(box->parentWidget()))
                continue;
            QCOMPARE(AccessibleName(box), CaptionBeside(*box));
        }
        for (QComboBox* combo : window_->findChildren<QComboBox*>()) {
            QCOMPARE(AccessibleName(combo), CaptionBeside(*combo));
            QCOMPARE(AccessibleName(combo->lineEdit()), CaptionBeside(*combo));
            QCOMPARE(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Value), combo->currentText());
        }
        for (QPushButton* button : window_->findChildren<QPushButton*>())
            QCOMPARE(AccessibleName(button), button->text());
        QCOMPARE(AccessibleName(control("Label7")), control<QLabel>("Label7")->text());
        QCOMPARE(AccessibleName(control("Text1")), QStringLiteral("悬挑板挑出长度L"));
    }

    // A screen reader announces every frame by its own caption, also a frame
    // inside another frame, so that no two frames share a name.
    void screenReaderNamesFrames()
    {
        QStringList names;
        for (QGroupBox* frame : window_->findChildren<QGroupBox*>()) {
            QCOMPARE(AccessibleName(frame), frame->title());
            names << frame->title();
        }
        QCOMPARE(names.size(), 6);
        names.removeDuplicates();
        QCOMPARE(names.size(), 6);
    }

    // A screen reader walks every combo box without building a list's popup:
    // the box answers with its edit field alone and as closed. Once the list
    // has been opened it is the box's second child, expanded while open.
    void screenReaderLeavesListsUnbuilt()
    {
        for (QComboBox* combo : window_->findChildren<QComboBox*>()) {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
            QCOMPARE(box->childCount(), 1);
            QCOMPARE(box->child(0)->object(), combo->lineEdit());
            QCOMPARE(box->indexOfChild(box->child(0)), 0);
            QVERIFY(!box->state().expanded);
            QVERIFY(box->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
            QVERIFY2(!combo->findChild<QAbstractItemView*>(), qPrintable(combo->objectName()));
        }

        auto* combo = control<QComboBox>("Combo5");
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
        box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(box->childCount(), 2);
        QCOMPARE(box->child(1)->object(), combo->view());
        QCOMPARE(box->indexOfChild(box->child(1)), 1);
        QVERIFY(box->state().expanded);
        box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!combo->view()->isVisible());
        QVERIFY(!box->state().expanded);
    }

    // Right-clicking a text box or a combo box's edit field opens the
    // toolkit's edit menu in Chinese, in a locale that is not Chinese, every
    // character of it in the menu's face.
    void editMenuSpeaksChinese_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("text box") << QStringLiteral("Text2");
        QTest::newRow("combo box") << QStringLiteral("Combo1");
    }

    void editMenuSpeaksChinese()
    {
        QFETCH(QString, field);
        QVERIFY2(QLocale::system().language() != QLocale::Chinese, "run in a locale that is not Chinese");
        QWidget* input = control(qPrintable(field));
        QLineEdit* edit = qobject_cast<QComboBox*>(input) ? qobject_cast<QComboBox*>(input)->lineEdit()
                                                           : qobject_cast<QLineEdit*>(input);

        // Through the window, as the window system delivers a click: the
        // window turns the right button's press into a context-menu request,
        // and the menu opens without waiting for a choice.
        QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, edit->mapTo(window_.get(), QPoint(10, 5)));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());

        QStringList entries;
        const QFontMetrics metrics(menu->font());
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries << action->text().section(QLatin1Char('\t'), 0, 0);  // without its shortcut
            for (const char32_t character : action->text().toUcs4())
                QVERIFY2(metrics.inFontUcs4(character), qPrintable(action->text()));
        }
        menu->close();
        QCOMPARE(entries, (QStringList{QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                                       QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                       QStringLiteral("全选")}));
    }

    // Text boxes and combo boxes take texts of any length.
    void noLengthLimit()
    {
        const QString longText(100000, QLatin1Char('7'));
        auto* box = control<QLineEdit>("Text1");
        box->setText(longText);
        QCOMPARE(box->text(), longText);
        auto* combo = control<QComboBox>("Combo5");
        combo->setEditText(longText);
        QCOMPARE(combo->currentText(), longText);
    }

    // Enter and Esc in any control press no button, close nothing and change
    // no text.
    void enterAndEscPressNothing()
    {
        QList<QSignalSpy*> spies;
        for (const char* button : {"Command1", "Command2", "Command3"})
            spies << new QSignalSpy(control<QPushButton>(button), &QPushButton::clicked);
        QStringList texts;
        for (const QString& name : AllControlNames())
            texts << ShownText(window_->findChild<QWidget*>(name));
        const qsizetype topLevels = QApplication::topLevelWidgets().size();

        for (const char* name : MainWindowLayout::TabOrder()) {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(control(name), key);
        }
        QTest::qWait(50);

        for (QSignalSpy* spy : spies)
            QCOMPARE(spy->count(), 0);
        qDeleteAll(spies);
        QVERIFY(window_->isVisible());
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
        const QStringList names = AllControlNames();
        for (int i = 0; i < names.size(); ++i) {
            if (names[i] != QLatin1String("Label7"))
                QCOMPARE(ShownText(window_->findChild<QWidget*>(names[i])), texts[i]);
        }
    }

    // A focused button is pressed with the platform's key for it (Space).
    void spacePressesFocusedButton()
    {
        auto* button = control<QPushButton>("Command3");
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!control<QLineEdit>("Text10")->text().isEmpty());
    }

    // Resizing the window moves and resizes no control.
    void resizingMovesNothing()
    {
        QList<QRect> before;
        for (const QString& name : AllControlNames())
            before << window_->findChild<QWidget*>(name)->geometry();
        for (QSize size : {QSize(1200, 900), QSize(200, 150), QSize(732, 476)}) {
            window_->resize(size);
            QTRY_COMPARE(window_->size(), size);
            QList<QRect> after;
            for (const QString& name : AllControlNames())
                after << window_->findChild<QWidget*>(name)->geometry();
            QCOMPARE(after, before);
        }
    }

    // A stop is reported in a warning box that the press leaves open without
    // waiting for it (what the report says, and which boxes a stop keeps, is
    // tested with the Calculate action).
    void stopReportDoesNotBlock()
    {
        control<QLineEdit>("Text9")->clear();  // Bk = 0 stops the calculation
        QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);

        QPointer<QMessageBox> report = window_->findChild<QMessageBox*>(QStringLiteral("StopReport"));
        QVERIFY(report);
        QTRY_VERIFY(report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("Kestrava"));
        QCOMPARE(report->icon(), QMessageBox::Warning);
        QVERIFY(report->testAttribute(Qt::WA_DeleteOnClose));

        // Its one button reads "确定", as drawn: the button looks exactly as
        // it does with that caption set, and not as with "OK".
        QCOMPARE(report->buttons().size(), 1);
        QAbstractButton* button = report->buttons().constFirst();
        QCOMPARE(button->text(), QStringLiteral("确定"));
        const QImage shown = button->grab().toImage();
        button->setText(QStringLiteral("OK"));
        QVERIFY(button->grab().toImage() != shown);
        button->setText(QStringLiteral("确定"));
        QCOMPARE(button->grab().toImage(), shown);

        report->accept();
        QTRY_VERIFY(!report);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
