// The Calculate action: the one place where the main window and the design
// calculation meet. The window hands over the texts of its twenty inputs and
// gets back the texts for its result boxes and, when the calculation stopped,
// a report for the user. No widget is touched here.
#pragma once

#include <QString>

#include <optional>

// The texts of the twenty inputs, exactly as the boxes hold them, in the order they are read.
struct InputTexts {
    QString H, L, Qg, Qp, Bb, Bk, Gq, Bzq, Hzq, Byq, Hyq, Bqq, Hqq, Gc, Hzc, Hyc, Hqc, Ff;
    QString concreteGrade, steelGrade;
};

// The texts for the result boxes: only present results have one; an absent result's box is left as it is.
struct ResultTexts {
    std::optional<QString> G, M, As, rhoMin, rhoMax, rho;
};

struct CalculateOutcome {
    ResultTexts results;
    std::optional<QString> stopReport;  // the Chinese report of a stop, naming its kind and quantity; empty when the calculation completed
};

// Converts the texts, calls CalculateSlab once and formats what came back. No state.
CalculateOutcome RunCalculation(const InputTexts& inputs);
