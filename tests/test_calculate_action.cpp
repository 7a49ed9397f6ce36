// The Calculate action: first RunCalculation on the texts alone (every outcome
// and stop), then the same road through the real main window and its button,
// set up as the program sets it up. CTest runs it once more under de_DE.UTF-8.
#include "calculate_action.h"
#include "main_window_fixture.h"
#include "slab_types.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The twenty inputs and Hb: the control, the SlabInput field it feeds (none
// for Hb), the window's default text in it (Text11, the end load, starts
// empty) and another text that changes the results.
struct Input {
    const char* control;
    std::optional<InputField> field;
    const char* defaultText;
    const char* otherText;
};
const Input kInputs[]{
    {"Combo1", &SlabInput::H, "120", "77"},       {"Text1", &SlabInput::L, "1200", "77"},
    {"Text2", &SlabInput::Qg, "5.9", "77"},       {"Text3", &SlabInput::Qp, "2.5", "77"},
    {"Combo16", &SlabInput::Bb, "240", "77"},     {"Text9", &SlabInput::Bk, "3300", "77"},
    {"Combo5", &SlabInput::Gq, "10", "77"},       {"Combo6", &SlabInput::Bzq, "200", "77"},
    {"Combo7", &SlabInput::Hzq, "1500", "77"},    {"Combo8", &SlabInput::Byq, "200", "77"},
    {"Combo9", &SlabInput::Hyq, "900", "77"},     {"Combo10", &SlabInput::Bqq, "200", "77"},
    {"Combo11", &SlabInput::Hqq, "900", "77"},    {"Combo12", &SlabInput::Gc, "0.45", "77"},
    {"Combo13", &SlabInput::Hzc, "0", "77"},      {"Combo14", &SlabInput::Hyc, "2100", "77"},
    {"Combo15", &SlabInput::Hqc, "2100", "77"},   {"Text11", &SlabInput::Ff, "", "77"},
    {"Combo2", &SlabInput::ConcreteGradeText, "C20", "C30"},
    {"Combo3", &SlabInput::SteelGradeText, "HPB235", "HRB335"},
    {"Combo4", std::nullopt, "300", "1000"},
};

// The six results in the order they are written, with the box of each.
struct Result {
    ResultField field;
    const char* box;
};
const Result kResults[]{
    {&SlabResult::G, "Text10"},     {&SlabResult::M, "Text4"},      {&SlabResult::As, "Text5"},
    {&SlabResult::rhoMin, "Text7"}, {&SlabResult::rhoMax, "Text8"}, {&SlabResult::rho, "Text6"},
};

// The texts of the window's defaults, as RunCalculation takes them.
std::vector<InputText> DefaultTexts()
{
    std::vector<InputText> texts;
    for (const Input& input : kInputs) {
        if (input.field)
            texts.push_back({*input.field, QString::fromUtf8(input.defaultText)});
    }
    return texts;
}

// A change "Control=text" split in two.
std::pair<QString, QString> Split(const QString& change)
{
    const qsizetype at = change.indexOf(u'=');
    return {change.left(at), change.mid(at + 1)};
}

// The defaults with the changes "Control=text" applied to the fields the
// controls feed (the text may be empty; Hb feeds nothing).
std::vector<InputText> TextsWith(const QStringList& changes)
{
    std::vector<InputText> texts = DefaultTexts();
    for (const QString& change : changes) {
        const auto [name, text] = Split(change);
        const QString control = name;
        const auto input = std::find_if(std::begin(kInputs), std::end(kInputs),
                                        [&control](const Input& i) { return control == QLatin1String(i.control); });
        if (input == std::end(kInputs))
            qFatal("no input control %s", qPrintable(control));
        for (InputText& t : texts) {
            if (input->field && t.field == *input->field)
                t.text = text;
        }
    }
    return texts;
}

// Stands for a result that RunCalculation left absent.
const QString kAbsent = QStringLiteral("(absent)");

// The six texts in the order of kResults. The present results must come as a
// leading run of that order.
QStringList Texts(const CalculateOutcome& outcome)
{
    QStringList texts(std::size(kResults), kAbsent);
    for (std::size_t i = 0; i < outcome.results.size(); ++i) {
        if (i >= std::size(kResults) || outcome.results[i].field != kResults[i].field)
            return {QStringLiteral("(results out of order)")};
        texts[qsizetype(i)] = outcome.results[i].text;
    }
    return texts;
}

const QStringList kDefaultResults{"7.640909", "13.32841", "729.3324", "0.2357143", "2.806857", "0.7677183"};

QStringList OnlyGandM(const QString& g = "7.640909", const QString& m = "13.32841")
{
    return {g, m, kAbsent, kAbsent, kAbsent, kAbsent};
}

const QStringList kNoResults(6, kAbsent);

// The first line of every stop report: where and why.
QString StopLine(const char* symbol, const char* kind)
{
    return QStringLiteral("计算在 %1 处中止：%2。").arg(QString::fromUtf8(symbol), QString::fromUtf8(kind));
}

// Whether every character of `text` has a key of its own for QTest.
bool TypableText(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x7f; });
}

// The texts that a press leaves in the boxes: the new ones, and the earlier
// texts where a result is absent.
QStringList AfterPress(const QStringList& before, const QStringList& results)
{
    QStringList texts = results;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts[i] == kAbsent)
            texts[i] = before[i];
    return texts;
}

const QStringList kTypedIntoResults{"g?", "m?", "as?", "min?", "max?", "rho?"};

}  // namespace

// The window tests take the fixture's main window, fresh for each test
// function and data row.
class TestCalculateAction : public MainWindowFixture {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void reportIsChineseAndComplete();
    void decimalPointIgnoresLocale();

    void windowDefaultsTwice();
    void windowOutcomes_data() { outcomes_data(); }
    void windowOutcomes();
    void windowReadsEachInput_data();
    void windowReadsEachInput();
    void windowKeepsEarlierResults();

private:
    QLineEdit* Edit(const QString& name) const;
    void Type(const QString& name, const QString& text) const;
    void TypeAll(const QStringList& changes) const;
    void PressCalculate() const;
    QStringList Results() const;
    void TypeResults(const QStringList& texts) const;
    QString DismissReport() const;
};

// The edit field of a text box or combo box.
QLineEdit* TestCalculateAction::Edit(const QString& name) const
{
    QWidget* widget = control(qPrintable(name));
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(widget);
}

// Replaces a box's text as the user does: typed, or pasted where the keyboard
// has no key for a character.
void TestCalculateAction::Type(const QString& name, const QString& text) const
{
    QLineEdit* edit = Edit(name);
    QVERIFY2(edit, qPrintable(name));
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else if (TypableText(text)) {
        QTest::keyClicks(edit, text);
    } else {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(edit->text(), text);
}

// Changes "Control=text", typed in turn.
void TestCalculateAction::TypeAll(const QStringList& changes) const
{
    for (const QString& change : changes) {
        const auto [name, text] = Split(change);
        Type(name, text);
    }
}

void TestCalculateAction::PressCalculate() const
{
    QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);
}

// The six result boxes in the order of kResults.
QStringList TestCalculateAction::Results() const
{
    QStringList texts;
    for (const Result& result : kResults)
        texts << control<QLineEdit>(result.box)->text();
    return texts;
}

void TestCalculateAction::TypeResults(const QStringList& texts) const
{
    for (qsizetype i = 0; i < texts.size(); ++i)
        Type(QString::fromLatin1(kResults[i].box), texts[i]);
}

// The text of the open stop report, which is then dismissed as the user
// would; a null QString when no report is open.
QString TestCalculateAction::DismissReport() const
{
    QPointer<QMessageBox> report = window_->findChild<QMessageBox*>(QStringLiteral("StopReport"));
    if (!report)
        return QString();
    const QString text = report->isVisible() ? report->text() : QStringLiteral("(report not shown)");
    report->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return report ? QStringLiteral("(report not deleted)") : text;
}

// Every outcome, by the controls the user changes: the results (absent where
// the calculation did not reach them) and the first line of the report.
void TestCalculateAction::outcomes_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("stop");  // first line of the report; null for none

    // No stop: all six.
    QTest::newRow("defaults") << QStringList{} << kDefaultResults << QString();
    QTest::newRow("5.9 followed by letters") << QStringList{"Text2=5.9abc"} << kDefaultResults << QString();
    QTest::newRow("blanks before 5.9") << QStringList{"Text2=  5.9"} << kDefaultResults << QString();
    QTest::newRow("end load not a number") << QStringList{"Text11=abc"} << kDefaultResults << QString();
    QTest::newRow("exponent form of L") << QStringList{"Text1=1.2E3"} << kDefaultResults << QString();
    QTest::newRow("Hb empty") << QStringList{"Combo4="} << kDefaultResults << QString();
    QTest::newRow("Hb letters") << QStringList{"Combo4=abc"} << kDefaultResults << QString();
    QTest::newRow("Hb 0") << QStringList{"Combo4=0"} << kDefaultResults << QString();
    QTest::newRow("Hb 1000") << QStringList{"Combo4=1000"} << kDefaultResults << QString();
    QTest::newRow("H 125, not in the list")
        << QStringList{"Combo1=125"}
        << QStringList{"7.640909", "13.32841", "686.1857", "0.2357143", "2.806857", "0.6861857"} << QString();
    QTest::newRow("H 80, rho above rhoMax")
        << QStringList{"Combo1=80"}
        << QStringList{"7.640909", "13.32841", "1794.018", "0.2357143", "2.806857", "3.261851"} << QString();
    QTest::newRow("no left wall, end load 1.5")
        << QStringList{"Combo7=0", "Text11=1.5"}
        << QStringList{"6.731818", "14.71775", "814.0213", "0.2357143", "2.806857", "0.8568645"} << QString();
    QTest::newRow("C30 with HRB335")
        << QStringList{"Combo2=C30", "Combo3=HRB335"}
        << QStringList{"7.640909", "13.32841", "494.6838", "0.2145", "2.621667", "0.5207198"} << QString();
    QTest::newRow("C20 with HRB400, rhoMin 0.2")
        << QStringList{"Combo3=HRB400"}
        << QStringList{"7.640909", "13.32841", "425.4439", "0.2", "1.381333", "0.4478357"} << QString();
    QTest::newRow("negative dead load")
        << QStringList{"Text2=-50"}
        << QStringList{"-48.25909", "-37.51331", "-1589.489", "0.2357143", "2.806857", "-1.673146"} << QString();
    QTest::newRow("every load zero")
        << QStringList{"Text2=0", "Text3=0", "Combo5=0", "Combo12=0", "Text11=0"}
        << QStringList{"0", "0", "0", "0.2357143", "2.806857", "0"} << QString();

    // Stop in the loads: no result.
    QTest::newRow("Bk empty") << QStringList{"Text9="} << kNoResults << StopLine("qz", "除数为零");
    QTest::newRow("Bk letters") << QStringList{"Text9=abc"} << kNoResults << StopLine("qz", "除数为零");
    QTest::newRow("Bk 0") << QStringList{"Text9=0"} << kNoResults << StopLine("qz", "除数为零");
    QTest::newRow("Bk 0 and no left wall")
        << QStringList{"Text9=0", "Combo7=0"} << kNoResults << StopLine("qz", "无效运算");
    QTest::newRow("left wall load beyond 32 bits")
        << QStringList{"Combo5=1e38", "Combo6=10000"} << kNoResults << StopLine("qz", "数值溢出");
    QTest::newRow("right wall load beyond 32 bits")
        << QStringList{"Combo5=1e38", "Combo8=20000"} << kNoResults << StopLine("qy", "数值溢出");
    QTest::newRow("front wall load beyond 32 bits")
        << QStringList{"Combo5=1e38", "Combo10=10000"} << kNoResults << StopLine("Pq", "数值溢出");
    QTest::newRow("total line load beyond 32 bits")
        << QStringList{"Text2=3.4e38", "Combo5=1e38", "Combo6=1000"} << kNoResults << StopLine("G", "数值溢出");

    // Stop in the moment: G only.
    QTest::newRow("moment beyond 32 bits")
        << QStringList{"Text2=3e38", "Text1=12000"}
        << QStringList{"3E+38", kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}
        << StopLine("Mg", "数值溢出");
    QTest::newRow("infinite L and Bb of opposite signs")
        << QStringList{"Text1=1e39", "Combo16=-1e39"}
        << QStringList{"7.640909", kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}
        << StopLine("Mg", "无效运算");
    QTest::newRow("end load moment beyond 32 bits")
        << QStringList{"Text11=3e38"} << QStringList{"7.640909", kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}
        << StopLine("Mw", "数值溢出");
    QTest::newRow("live load moment beyond 32 bits")
        << QStringList{"Text3=3e38", "Text1=2000"}
        << QStringList{"7.640909", kAbsent, kAbsent, kAbsent, kAbsent, kAbsent} << StopLine("Mp", "数值溢出");
    QTest::newRow("sum of the moments beyond 32 bits")
        << QStringList{"Text2=2e38", "Text3=2e38"} << QStringList{"2E+38", kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}
        << StopLine("M", "数值溢出");

    // Stop in the section: G and M.
    QTest::newRow("H 25") << QStringList{"Combo1=25"} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("H 60") << QStringList{"Combo1=60"} << OnlyGandM() << StopLine("γs", "无效运算");
    QTest::newRow("H 70") << QStringList{"Combo1=70"} << OnlyGandM() << StopLine("γs", "无效运算");
    QTest::newRow("concrete c20") << QStringList{"Combo2=c20"} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("concrete C20 and a blank")
        << QStringList{"Combo2=C20 "} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("concrete a blank and C20")
        << QStringList{"Combo2= C20"} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("concrete full-width")
        << QStringList{QStringLiteral("Combo2=Ｃ20")} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("concrete empty") << QStringList{"Combo2="} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("steel HRB500") << QStringList{"Combo3=HRB500"} << OnlyGandM() << StopLine("As", "除数为零");
    QTest::newRow("steel hrb335") << QStringList{"Combo3=hrb335"} << OnlyGandM() << StopLine("As", "除数为零");
    QTest::newRow("both grades unmatched")
        << QStringList{"Combo2=C31", "Combo3=X"} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("zero moment, concrete unmatched")
        << QStringList{"Text1=0", "Combo16=0", "Combo10=0", "Combo2=c20"} << OnlyGandM("7.640909", "0")
        << StopLine("αs", "无效运算");
    QTest::newRow("1 and forty zeros as Qg")
        << QStringList{"Text2=1" + QString(40, u'0')} << OnlyGandM(QStringLiteral("∞"), QStringLiteral("∞"))
        << StopLine("γs", "无效运算");
}

void TestCalculateAction::outcomes()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, results);
    QFETCH(QString, stop);

    const CalculateOutcome outcome = RunCalculation(TextsWith(changes));

    QCOMPARE(Texts(outcome), results);
    QCOMPARE(outcome.stopReport.has_value(), !stop.isNull());
    if (outcome.stopReport)
        QCOMPARE(outcome.stopReport->section(u'\n', 0, 0), stop);
}

// The report names the kind and the quantity in Chinese, and tells what became
// of the boxes; two presses of the same stop give the same words.
void TestCalculateAction::reportIsChineseAndComplete()
{
    const std::vector<InputText> texts = TextsWith({"Combo1=25"});
    const CalculateOutcome first = RunCalculation(texts);
    const CalculateOutcome second = RunCalculation(texts);
    QVERIFY(first.stopReport);
    QCOMPARE(*first.stopReport,
             QStringLiteral("计算在 αs 处中止：除数为零。\n未算出的结果框保持原样，请检查输入数据后重新计算。"));
    QCOMPARE(second.stopReport, first.stopReport);
}

// Under a decimal-comma locale the C library reads "5.9" as 5; the defaults
// still give the worked results.
void TestCalculateAction::decimalPointIgnoresLocale()
{
    if (!qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de_DE")))
        QSKIP("only meaningful under a decimal-comma locale");
    QCOMPARE(std::strtod("5.9", nullptr), 5.0);
    QCOMPARE(Texts(RunCalculation(DefaultTexts())), kDefaultResults);
}

// A fresh window's defaults fill the six boxes with the worked results; a
// second press without a change writes the same six texts.
void TestCalculateAction::windowDefaultsTwice()
{
    QCOMPARE(Results(), QStringList(6, QString()));
    PressCalculate();
    QCOMPARE(Results(), kDefaultResults);
    QVERIFY(DismissReport().isNull());
    PressCalculate();
    QCOMPARE(Results(), kDefaultResults);
    QVERIFY(DismissReport().isNull());
}

// Each outcome through the window: the inputs typed into the controls, texts
// typed into the result boxes beforehand; the boxes of absent results keep
// what the user typed, and a stop is reported.
void TestCalculateAction::windowOutcomes()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, results);
    QFETCH(QString, stop);

    TypeResults(kTypedIntoResults);
    TypeAll(changes);
    PressCalculate();
    QCOMPARE(Results(), AfterPress(kTypedIntoResults, results));
    const QString report = DismissReport();
    QCOMPARE(report.isNull(), stop.isNull());
    QCOMPARE(report.section(u'\n', 0, 0), stop);
}

// Every one of the twenty inputs reaches its own field: a change in one
// control gives what RunCalculation gives with that one field changed.
void TestCalculateAction::windowReadsEachInput_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QString>("text");
    for (const Input& input : kInputs) {
        if (input.field)
            QTest::newRow(input.control) << QString::fromLatin1(input.control) << QString::fromLatin1(input.otherText);
    }
}

void TestCalculateAction::windowReadsEachInput()
{
    QFETCH(QString, controlName);
    QFETCH(QString, text);

    const CalculateOutcome expected = RunCalculation(TextsWith({controlName + '=' + text}));
    const QStringList expectedBoxes = AfterPress(kTypedIntoResults, Texts(expected));
    QVERIFY2(expectedBoxes != kDefaultResults, "the change must show in the results");

    TypeResults(kTypedIntoResults);
    Type(controlName, text);
    PressCalculate();
    QCOMPARE(Results(), expectedBoxes);
    const QString report = DismissReport();
    QCOMPARE(report.isNull(), !expected.stopReport);
    QCOMPARE(report, expected.stopReport.value_or(QString()));
}

// A stop leaves the boxes of absent results with the results of the previous
// press; the window stays usable and the next press starts afresh.
void TestCalculateAction::windowKeepsEarlierResults()
{
    const QStringList negativeLoad{"-48.25909", "-37.51331", "-1589.489", "0.2357143", "2.806857", "-1.673146"};
    Type("Text2", "-50");
    PressCalculate();
    QCOMPARE(Results(), negativeLoad);
    QVERIFY(DismissReport().isNull());

    Type("Text2", "5.9");
    Type("Combo2", "c20");
    PressCalculate();
    QCOMPARE(Results(),
             (QStringList{"7.640909", "13.32841", "-1589.489", "0.2357143", "2.806857", "-1.673146"}));
    QCOMPARE(DismissReport().section(u'\n', 0, 0), StopLine("αs", "除数为零"));

    Type("Combo2", "C20");
    PressCalculate();
    QCOMPARE(Results(), kDefaultResults);
    QVERIFY(DismissReport().isNull());
}

QTEST_MAIN(TestCalculateAction)
#include "test_calculate_action.moc"
