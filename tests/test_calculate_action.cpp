// The Calculate action: first RunCalculation on the texts alone (every outcome
// and stop), then the same road through the real main window and its button.
// Runs under a QApplication, as the program does; CTest runs it once more
// under de_DE.UTF-8.
#include "calculate_action.h"
#include "main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// The window's default texts (Text11, the end load, starts empty).
InputTexts DefaultTexts()
{
    InputTexts t;
    t.H = "120";
    t.L = "1200";
    t.Qg = "5.9";
    t.Qp = "2.5";
    t.Bb = "240";
    t.Bk = "3300";
    t.Gq = "10";
    t.Bzq = "200";
    t.Hzq = "1500";
    t.Byq = "200";
    t.Hyq = "900";
    t.Bqq = "200";
    t.Hqq = "900";
    t.Gc = "0.45";
    t.Hzc = "0";
    t.Hyc = "2100";
    t.Hqc = "2100";
    t.Ff = "";
    t.concreteGrade = "C20";
    t.steelGrade = "HPB235";
    return t;
}

QString* Field(InputTexts& t, const QString& name)
{
    const std::pair<const char*, QString InputTexts::*> fields[] = {
        {"H", &InputTexts::H},     {"L", &InputTexts::L},     {"Qg", &InputTexts::Qg},
        {"Qp", &InputTexts::Qp},   {"Bb", &InputTexts::Bb},   {"Bk", &InputTexts::Bk},
        {"Gq", &InputTexts::Gq},   {"Bzq", &InputTexts::Bzq}, {"Hzq", &InputTexts::Hzq},
        {"Byq", &InputTexts::Byq}, {"Hyq", &InputTexts::Hyq}, {"Bqq", &InputTexts::Bqq},
        {"Hqq", &InputTexts::Hqq}, {"Gc", &InputTexts::Gc},   {"Hzc", &InputTexts::Hzc},
        {"Hyc", &InputTexts::Hyc}, {"Hqc", &InputTexts::Hqc}, {"Ff", &InputTexts::Ff},
        {"concrete", &InputTexts::concreteGrade}, {"steel", &InputTexts::steelGrade},
    };
    for (const auto& [fieldName, member] : fields)
        if (name == QLatin1String(fieldName))
            return &(t.*member);
    return nullptr;
}

// The defaults with the changes "Field=text" applied (the text may be empty).
bool ApplyChanges(InputTexts& t, const QStringList& changes)
{
    for (const QString& change : changes) {
        const qsizetype at = change.indexOf(u'=');
        QString* field = Field(t, change.left(at));
        if (at < 0 || !field)
            return false;
        *field = change.mid(at + 1);
    }
    return true;
}

// Stands for a result that RunCalculation left absent.
const QString kAbsent = QStringLiteral("(absent)");

// The six texts in box order G, M, As, rhoMin, rhoMax, rho.
QStringList Texts(const ResultTexts& r)
{
    QStringList texts;
    for (const std::optional<QString>& text : {r.G, r.M, r.As, r.rhoMin, r.rhoMax, r.rho})
        texts << text.value_or(kAbsent);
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

// The main window as the user meets it: shown, with its controls found by name.
class Form1 {
public:
    Form1()
    {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // The edit field of a text box or combo box.
    QLineEdit* Edit(const QString& name) const
    {
        QWidget* control = window_->findChild<QWidget*>(name);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->lineEdit();
        return qobject_cast<QLineEdit*>(control);
    }

    // Replaces a box's text by typing, as the user does.
    void Type(const QString& name, const QString& text) const
    {
        QLineEdit* edit = Edit(name);
        QVERIFY2(edit, qPrintable(name));
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }

    // Changes "Control=text", typed in turn.
    void TypeAll(const QStringList& changes) const
    {
        for (const QString& change : changes) {
            const qsizetype at = change.indexOf(u'=');
            Type(change.left(at), change.mid(at + 1));
        }
    }

    void PressCalculate() const
    {
        auto* button = window_->findChild<QPushButton*>(QStringLiteral("Command3"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The six result boxes in the order G, M, As, rhoMin, rhoMax, rho.
    QStringList Results() const
    {
        QStringList texts;
        for (const char* box : {"Text10", "Text4", "Text5", "Text7", "Text8", "Text6"}) {
            const QLineEdit* edit = Edit(QString::fromLatin1(box));
            texts << (edit ? edit->text() : QStringLiteral("(no box %1)").arg(QLatin1String(box)));
        }
        return texts;
    }

    void TypeResults(const QStringList& texts) const
    {
        const char* boxes[] = {"Text10", "Text4", "Text5", "Text7", "Text8", "Text6"};
        for (qsizetype i = 0; i < texts.size(); ++i)
            Type(QString::fromLatin1(boxes[i]), texts[i]);
    }

    // The text of the open stop report, which is then dismissed as the user
    // would; a null QString when no report is open.
    QString DismissReport() const
    {
        QPointer<QMessageBox> report = window_->findChild<QMessageBox*>(QStringLiteral("StopReport"));
        if (!report)
            return QString();
        const QString text = report->isVisible() ? report->text() : QStringLiteral("(report not shown)");
        report->accept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return report ? QStringLiteral("(report not deleted)") : text;
    }

private:
    std::unique_ptr<MainWindow> window_ = std::make_unique<MainWindow>();
};

// The texts that a press leaves in the boxes: the new ones, and the earlier
// texts where a result is absent.
QStringList AfterPress(const QStringList& before, const ResultTexts& results)
{
    QStringList texts = Texts(results);
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts[i] == kAbsent)
            texts[i] = before[i];
    return texts;
}

const QStringList kTypedIntoResults{"g?", "m?", "as?", "min?", "max?", "rho?"};

}  // namespace

class TestCalculateAction : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void reportIsChineseAndComplete();
    void decimalPointIgnoresLocale();

    void windowDefaultsTwice();
    void windowOutcomes_data();
    void windowOutcomes();
    void windowReadsEachInput_data();
    void windowReadsEachInput();
    void windowKeepsEarlierResults();
};

void TestCalculateAction::outcomes_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("stop");  // first line of the report; null for none

    // No stop: all six.
    QTest::newRow("defaults") << QStringList{} << kDefaultResults << QString();
    QTest::newRow("5.9 followed by letters") << QStringList{"Qg=5.9abc"} << kDefaultResults << QString();
    QTest::newRow("blanks before 5.9") << QStringList{"Qg=  5.9"} << kDefaultResults << QString();
    QTest::newRow("end load not a number") << QStringList{"Ff=abc"} << kDefaultResults << QString();
    QTest::newRow("exponent form of L") << QStringList{"L=1.2E3"} << kDefaultResults << QString();
    QTest::newRow("H 125, not in the list")
        << QStringList{"H=125"}
        << QStringList{"7.640909", "13.32841", "686.1857", "0.2357143", "2.806857", "0.6861857"} << QString();
    QTest::newRow("H 80, rho above rhoMax")
        << QStringList{"H=80"}
        << QStringList{"7.640909", "13.32841", "1794.018", "0.2357143", "2.806857", "3.261851"} << QString();
    QTest::newRow("no left wall, end load 1.5")
        << QStringList{"Hzq=0", "Ff=1.5"}
        << QStringList{"6.731818", "14.71775", "814.0213", "0.2357143", "2.806857", "0.8568645"} << QString();
    QTest::newRow("C30 with HRB335")
        << QStringList{"concrete=C30", "steel=HRB335"}
        << QStringList{"7.640909", "13.32841", "494.6838", "0.2145", "2.621667", "0.5207198"} << QString();
    QTest::newRow("C20 with HRB400, rhoMin 0.2")
        << QStringList{"steel=HRB400"}
        << QStringList{"7.640909", "13.32841", "425.4439", "0.2", "1.381333", "0.4478357"} << QString();
    QTest::newRow("negative dead load")
        << QStringList{"Qg=-50"}
        << QStringList{"-48.25909", "-37.51331", "-1589.489", "0.2357143", "2.806857", "-1.673146"} << QString();
    QTest::newRow("every load zero")
        << QStringList{"Qg=0", "Qp=0", "Gq=0", "Gc=0", "Ff=0"}
        << QStringList{"0", "0", "0", "0.2357143", "2.806857", "0"} << QString();

    // Stop in the loads: no result.
    QTest::newRow("Bk empty") << QStringList{"Bk="} << kNoResults << StopLine("qz", "除数为零");
    QTest::newRow("Bk letters") << QStringList{"Bk=abc"} << kNoResults << StopLine("qz", "除数为零");
    QTest::newRow("Bk 0") << QStringList{"Bk=0"} << kNoResults << StopLine("qz", "除数为零");
    QTest::newRow("Bk 0 and no left wall")
        << QStringList{"Bk=0", "Hzq=0"} << kNoResults << StopLine("qz", "无效运算");
    QTest::newRow("left wall load beyond 32 bits")
        << QStringList{"Gq=1e38", "Bzq=10000"} << kNoResults << StopLine("qz", "数值溢出");

    // Stop in the moment: G only.
    QTest::newRow("moment beyond 32 bits")
        << QStringList{"Qg=3e38", "L=12000"}
        << QStringList{"3E+38", kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}
        << StopLine("Mg", "数值溢出");
    QTest::newRow("infinite L and Bb of opposite signs")
        << QStringList{"L=1e39", "Bb=-1e39"}
        << QStringList{"7.640909", kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}
        << StopLine("Mg", "无效运算");

    // Stop in the section: G and M.
    QTest::newRow("H 25") << QStringList{"H=25"} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("H 60") << QStringList{"H=60"} << OnlyGandM() << StopLine("γs", "无效运算");
    QTest::newRow("H 70") << QStringList{"H=70"} << OnlyGandM() << StopLine("γs", "无效运算");
    QTest::newRow("concrete c20") << QStringList{"concrete=c20"} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("concrete C20 and a blank")
        << QStringList{"concrete=C20 "} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("concrete a blank and C20")
        << QStringList{"concrete= C20"} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("concrete full-width")
        << QStringList{QStringLiteral("concrete=Ｃ20")} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("concrete empty") << QStringList{"concrete="} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("steel HRB500") << QStringList{"steel=HRB500"} << OnlyGandM() << StopLine("As", "除数为零");
    QTest::newRow("steel hrb335") << QStringList{"steel=hrb335"} << OnlyGandM() << StopLine("As", "除数为零");
    QTest::newRow("both grades unmatched")
        << QStringList{"concrete=C31", "steel=X"} << OnlyGandM() << StopLine("αs", "除数为零");
    QTest::newRow("zero moment, concrete unmatched")
        << QStringList{"L=0", "Bb=0", "Bqq=0", "concrete=c20"} << OnlyGandM("7.640909", "0")
        << StopLine("αs", "无效运算");
    QTest::newRow("1 and forty zeros as Qg")
        << QStringList{"Qg=1" + QString(40, u'0')} << OnlyGandM(QStringLiteral("∞"), QStringLiteral("∞"))
        << StopLine("γs", "无效运算");
}

void TestCalculateAction::outcomes()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, results);
    QFETCH(QString, stop);

    InputTexts texts = DefaultTexts();
    QVERIFY(ApplyChanges(texts, changes));
    const CalculateOutcome outcome = RunCalculation(texts);

    QCOMPARE(Texts(outcome.results), results);
    QCOMPARE(outcome.stopReport.has_value(), !stop.isNull());
    if (outcome.stopReport)
        QCOMPARE(outcome.stopReport->section(u'\n', 0, 0), stop);
}

// The report names the kind and the quantity in Chinese, and tells what became
// of the boxes; two presses of the same stop give the same words.
void TestCalculateAction::reportIsChineseAndComplete()
{
    InputTexts texts = DefaultTexts();
    texts.H = "25";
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
    QCOMPARE(Texts(RunCalculation(DefaultTexts()).results), kDefaultResults);
}

// A fresh window's defaults fill the six boxes with the worked results; a
// second press without a change writes the same six texts.
void TestCalculateAction::windowDefaultsTwice()
{
    Form1 form;
    QCOMPARE(form.Results(), QStringList(6, QString()));
    form.PressCalculate();
    QCOMPARE(form.Results(), kDefaultResults);
    QVERIFY(form.DismissReport().isNull());
    form.PressCalculate();
    QCOMPARE(form.Results(), kDefaultResults);
    QVERIFY(form.DismissReport().isNull());
}

// Each outcome through the window: the inputs typed into the controls, texts
// typed into the result boxes beforehand; the boxes of absent results keep
// what the user typed, and a stop is reported.
void TestCalculateAction::windowOutcomes_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("stop");

    QTest::newRow("defaults") << QStringList{} << kDefaultResults << QString();
    QTest::newRow("5.9 followed by letters") << QStringList{"Text2=5.9abc"} << kDefaultResults << QString();
    QTest::newRow("Combo4 empty") << QStringList{"Combo4="} << kDefaultResults << QString();
    QTest::newRow("Combo4 letters") << QStringList{"Combo4=abc"} << kDefaultResults << QString();
    QTest::newRow("Combo4 0") << QStringList{"Combo4=0"} << kDefaultResults << QString();
    QTest::newRow("Combo4 1000") << QStringList{"Combo4=1000"} << kDefaultResults << QString();
    QTest::newRow("125 typed into Combo1")
        << QStringList{"Combo1=125"}
        << QStringList{"7.640909", "13.32841", "686.1857", "0.2357143", "2.806857", "0.6861857"} << QString();
    QTest::newRow("Text9 empty")
        << QStringList{"Text9="} << kTypedIntoResults << StopLine("qz", "除数为零");
    QTest::newRow("Text9 letters")
        << QStringList{"Text9=abc"} << kTypedIntoResults << StopLine("qz", "除数为零");
    QTest::newRow("Text9 0") << QStringList{"Text9=0"} << kTypedIntoResults << StopLine("qz", "除数为零");
    QTest::newRow("moment beyond 32 bits")
        << QStringList{"Text2=3e38", "Text1=12000"}
        << QStringList{"3E+38", "m?", "as?", "min?", "max?", "rho?"} << StopLine("Mg", "数值溢出");
    QTest::newRow("Combo1 25")
        << QStringList{"Combo1=25"}
        << QStringList{"7.640909", "13.32841", "as?", "min?", "max?", "rho?"} << StopLine("αs", "除数为零");
    QTest::newRow("Combo1 60")
        << QStringList{"Combo1=60"}
        << QStringList{"7.640909", "13.32841", "as?", "min?", "max?", "rho?"} << StopLine("γs", "无效运算");
    QTest::newRow("Combo1 70")
        << QStringList{"Combo1=70"}
        << QStringList{"7.640909", "13.32841", "as?", "min?", "max?", "rho?"} << StopLine("γs", "无效运算");
    QTest::newRow("Combo2 c20")
        << QStringList{"Combo2=c20"}
        << QStringList{"7.640909", "13.32841", "as?", "min?", "max?", "rho?"} << StopLine("αs", "除数为零");
    QTest::newRow("Combo2 C20 and a blank")
        << QStringList{"Combo2=C20 "}
        << QStringList{"7.640909", "13.32841", "as?", "min?", "max?", "rho?"} << StopLine("αs", "除数为零");
    QTest::newRow("Combo3 HRB500")
        << QStringList{"Combo3=HRB500"}
        << QStringList{"7.640909", "13.32841", "as?", "min?", "max?", "rho?"} << StopLine("As", "除数为零");
    QTest::newRow("1 and forty zeros in Text2")
        << QStringList{"Text2=1" + QString(40, u'0')}
        << QStringList{QStringLiteral("∞"), QStringLiteral("∞"), "as?", "min?", "max?", "rho?"}
        << StopLine("γs", "无效运算");
}

void TestCalculateAction::windowOutcomes()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, results);
    QFETCH(QString, stop);

    Form1 form;
    form.TypeResults(kTypedIntoResults);
    form.TypeAll(changes);
    form.PressCalculate();
    QCOMPARE(form.Results(), results);
    const QString report = form.DismissReport();
    QCOMPARE(report.isNull(), stop.isNull());
    QCOMPARE(report.section(u'\n', 0, 0), stop);
}

// Every one of the twenty inputs reaches its own field: a change in one
// control gives what RunCalculation gives with that one field changed.
void TestCalculateAction::windowReadsEachInput_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    const char* numbers[][2] = {
        {"Combo1", "H"},    {"Text1", "L"},      {"Text2", "Qg"},     {"Text3", "Qp"},
        {"Combo16", "Bb"},  {"Text9", "Bk"},     {"Combo5", "Gq"},    {"Combo6", "Bzq"},
        {"Combo7", "Hzq"},  {"Combo8", "Byq"},   {"Combo9", "Hyq"},   {"Combo10", "Bqq"},
        {"Combo11", "Hqq"}, {"Combo12", "Gc"},   {"Combo13", "Hzc"},  {"Combo14", "Hyc"},
        {"Combo15", "Hqc"}, {"Text11", "Ff"},
    };
    for (const auto& [control, field] : numbers)
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromLatin1(field) << "77";
    QTest::newRow("Combo2") << "Combo2" << "concrete" << "C30";
    QTest::newRow("Combo3") << "Combo3" << "steel" << "HRB335";
}

void TestCalculateAction::windowReadsEachInput()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, text);

    InputTexts texts = DefaultTexts();
    QVERIFY(ApplyChanges(texts, {field + '=' + text}));
    const CalculateOutcome expected = RunCalculation(texts);
    const QStringList expectedBoxes = AfterPress(kTypedIntoResults, expected.results);
    QVERIFY2(expectedBoxes != kDefaultResults, "the change must show in the results");

    Form1 form;
    form.TypeResults(kTypedIntoResults);
    form.Type(control, text);
    form.PressCalculate();
    QCOMPARE(form.Results(), expectedBoxes);
    const QString report = form.DismissReport();
    QCOMPARE(report.isNull(), !expected.stopReport);
    QCOMPARE(report, expected.stopReport.value_or(QString()));
}

// A stop leaves the boxes of absent results with the results of the previous
// press; the window stays usable and the next press starts afresh.
void TestCalculateAction::windowKeepsEarlierResults()
{
    const QStringList negativeLoad{"-48.25909", "-37.51331", "-1589.489", "0.2357143", "2.806857", "-1.673146"};
    Form1 form;
    form.Type("Text2", "-50");
    form.PressCalculate();
    QCOMPARE(form.Results(), negativeLoad);
    QVERIFY(form.DismissReport().isNull());

    form.Type("Text2", "5.9");
    form.Type("Combo2", "c20");
    form.PressCalculate();
    QCOMPARE(form.Results(),
             (QStringList{"7.640909", "13.32841", "-1589.489", "0.2357143", "2.806857", "-1.673146"}));
    QCOMPARE(form.DismissReport().section(u'\n', 0, 0), StopLine("αs", "除数为零"));

    form.Type("Combo2", "C20");
    form.PressCalculate();
    QCOMPARE(form.Results(), kDefaultResults);
    QVERIFY(form.DismissReport().isNull());
}

QTEST_MAIN(TestCalculateAction)
#include "test_calculate_action.moc"
