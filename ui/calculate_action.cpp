#include "calculate_action.h"

#include "calculate_slab.h"
#include "number_text.h"

namespace {

// The six results in the order the calculation makes them present.
constexpr ResultField kResultOrder[]{
    &SlabResult::G, &SlabResult::M, &SlabResult::As, &SlabResult::rhoMin, &SlabResult::rhoMax, &SlabResult::rho,
};

SlabInput ReadInput(std::span<const InputText> inputs)
{
    SlabInput input;
    for (const InputText& source : inputs) {
        if (const auto* number = std::get_if<float SlabInput::*>(&source.field))
            input.*(*number) = TextToFloat(source.text);
        else
            input.*std::get<std::string SlabInput::*>(source.field) = source.text.toStdString();
    }
    return input;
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

CalculateOutcome RunCalculation(std::span<const InputText> inputs)
{
    const SlabCalculation calculation = CalculateSlab(ReadInput(inputs));

    CalculateOutcome outcome;
    for (ResultField field : kResultOrder) {
        if (const std::optional<float>& value = calculation.result.*field)
            outcome.results.push_back({field, FloatToText(*value)});
    }
    if (calculation.failure)
        outcome.stopReport = StopReport(*calculation.failure);
    return outcome;
}
