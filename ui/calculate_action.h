// The Calculate action: the one place where the main window and the design
// calculation meet. The window hands over the texts of its twenty inputs,
// each with the SlabInput field it feeds, and gets back the texts of the
// present results, each with its SlabResult field, and, when the calculation
// stopped, a report for the user. No widget is touched here.
#pragma once

#include <QString>

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct SlabInput;
struct SlabResult;

// The SlabInput field that an input's text fills: one of the eighteen numbers
// (by TextToFloat) or one of the two grade texts (as it stands, in UTF-8).
using InputField = std::variant<float SlabInput::*, std::string SlabInput::*>;

// The SlabResult field that a result box shows.
using ResultField = std::optional<float> SlabResult::*;

struct InputText {
    InputField field;
    QString text;  // exactly as the box holds it
};

struct ResultText {
    ResultField field;
    QString text;
};

struct CalculateOutcome {
    // The present results, in the order the calculation makes them present:
    // G, M, As, rhoMin, rhoMax, rho. An absent result has no entry.
    std::vector<ResultText> results;
    // The Chinese report of a stop, naming its kind and quantity; empty when
    // the calculation completed.
    std::optional<QString> stopReport;
};

// Fills a fresh SlabInput from `inputs` (a field that no input names keeps
// its zero or empty value), calls CalculateSlab once and formats what came
// back. No state.
CalculateOutcome RunCalculation(std::span<const InputText> inputs);
