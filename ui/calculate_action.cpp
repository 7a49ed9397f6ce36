#include "calculate_action.h"

#include "calculate_slab.h"
#include "number_text.h"

namespace {

// The eighteen numbers by TextToFloat, in the order the window lists them; the
// two grade texts as they stand (UTF-8), since the tables compare them exactly.
SlabInput ReadInput(const InputTexts& texts)
{
    SlabInput input;
    input.H = TextToFloat(texts.H);
    input.L = TextToFloat(texts.L);
    input.Qg = TextToFloat(texts.Qg);
    input.Qp = TextToFloat(texts.Qp);
    input.Bb = TextToFloat(texts.Bb);
    input.Bk = TextToFloat(texts.Bk);
    input.Gq = TextToFloat(texts.Gq);
    input.Bzq = TextToFloat(texts.Bzq);
    input.Hzq = TextToFloat(texts.Hzq);
    input.Byq = TextToFloat(texts.Byq);
    input.Hyq = TextToFloat(texts.Hyq);
    input.Bqq = TextToFloat(texts.Bqq);
    input.Hqq = TextToFloat(texts.Hqq);
    input.Gc = TextToFloat(texts.Gc);
    input.Hzc = TextToFloat(texts.Hzc);
    input.Hyc = TextToFloat(texts.Hyc);
    input.Hqc = TextToFloat(texts.Hqc);
    input.Ff = TextToFloat(texts.Ff);
    input.ConcreteGradeText = texts.concreteGrade.toStdString();
    input.SteelGradeText = texts.steelGrade.toStdString();
    return input;
}

std::optional<QString> ToText(const std::optional<float>& value)
{
    if (!value)
        return std::nullopt;
    return FloatToText(*value);
}

// The kind of a stop as an engineer would name it.
QString KindText(CalcFailure::Kind kind)
{
    switch (kind) {
    case CalcFailure::Kind::DivisionByZero: return QStringLiteral("除数为零");
    case CalcFailure::Kind::Overflow: return QStringLiteral("数值溢出");
    case CalcFailure::Kind::InvalidOperation: return QStringLiteral("无效运算");
    }
    return QStringLiteral("未知错误");
}

// The report of a stop: where the calculation stopped (the quantity's symbol,
// as in "αs"), why, and what became of the result boxes. One wording for
// every stop, for instance:
//   计算在 αs 处中止：除数为零。
//   未算出的结果框保持原样，请检查输入数据后重新计算。
QString StopReport(const CalcFailure& failure)
{
    return QStringLiteral("计算在 %1 处中止：%2。\n未算出的结果框保持原样，请检查输入数据后重新计算。")
        .arg(QString::fromUtf8(QuantitySymbol(failure.quantity)), KindText(failure.kind));
}

}  // namespace

CalculateOutcome RunCalculation(const InputTexts& inputs)
{
    const SlabCalculation calculation = CalculateSlab(ReadInput(inputs));
    const SlabResult& result = calculation.result;

    CalculateOutcome outcome;
    outcome.results.G = ToText(result.G);
    outcome.results.M = ToText(result.M);
    outcome.results.As = ToText(result.As);
    outcome.results.rhoMin = ToText(result.rhoMin);
    outcome.results.rhoMax = ToText(result.rhoMax);
    outcome.results.rho = ToText(result.rho);
    if (calculation.failure)
        outcome.stopReport = StopReport(*calculation.failure);
    return outcome;
}
