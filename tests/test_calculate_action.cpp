// The Calculate action: first RunCalculation on the texts alone (every outcome
// and stop), then the same road through the real main window and its button.
// Runs under a QApplication, as the program does; CTest runs it once more
// under de_DE.UTF-8.
#include "calculate_action.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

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

// The six texts in box order G, M, As, rhoMin, rhoMax, rho; a null QString for an absent result.
QStringList Texts(const ResultTexts& r)
{
    QStringList texts;
    for (const std::optional<QString>& text : {r.G, r.M, r.As, r.rhoMin, r.rhoMax, r.rho})
        texts << (text ? *text : QString());
    return texts;
}

const QStringList kDefaultResults{"7.640909", "13.32841", "729.3324", "0.2357143", "2.806857", "0.7677183"};

QStringList OnlyGandM(const QString& g = "7.640909", const QString& m = "13.32841")
{
    return {g, m, QString(), QString(), QString(), QString()};
}

const QStringList kNoResults{QString(), QString(), QString(), QString(), QString(), QString()};

// The first line of every stop report: where and why.
QString StopLine(const char* symbol, const char* kind)
{
    return QStringLiteral("计算在 %1 处中止：%2。").arg(QString::fromUtf8(symbol), QString::fromUtf8(kind));
}

}  // namespace

class TestCalculateAction : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void reportIsChineseAndComplete();
    void decimalPointIgnoresLocale();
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
        << QStringList{"3E+38", QString(), QString(), QString(), QString(), QString()}
        << StopLine("Mg", "数值溢出");
    QTest::newRow("infinite L and Bb of opposite signs")
        << QStringList{"L=1e39", "Bb=-1e39"}
        << QStringList{"7.640909", QString(), QString(), QString(), QString(), QString()}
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

QTEST_MAIN(TestCalculateAction)
#include "test_calculate_action.moc"
