// The main window's controls as data: for every control its kind, object
// name, container, caption or default text, preset list and place, and for
// the rows of inputs and results which SlabInput field the input feeds or
// which SlabResult field the box shows. The window builds itself from these
// tables in one loop (main_window.cpp) and keeps the wiring of each row.
//
// Places are in twips, measured from the top-left corner of the container
// (the window's client area or the frame that holds the control); Pixels()
// turns them into pixels of a 96-dpi screen.
#pragma once

#include "calculate_action.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>
#include <span>

namespace MainWindowLayout {

// 1440 twips make an inch; at 96 dots per inch 15 twips make a pixel. Twips
// are rounded to the nearest pixel (a whole number of twips is never exactly
// half-way between two pixels).
constexpr int Pixels(int twips) { return (twips + 7) / 15; }

struct Twips {
    int left, top, width, height;
    QRect pixels() const { return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height)); }
};

// Client area of the window: 10980 × 7140 twips.
inline constexpr QSize kClientSize{Pixels(10980), Pixels(7140)};

enum class Kind {
    Label,     // static text, left-aligned, never takes the focus
    Frame,     // group box with its caption on the top edge
    TextBox,   // single-line editable box
    ComboBox,  // editable drop-down combo box with a fixed preset list
    Button,    // push button; never a default or cancel button
};

// A font and colour of a control's own; every other control keeps the
// window's defaults.
struct OwnLook {
    const QStringList* families;
    int pixelSize;
    bool bold;
    QColor textColour;  // invalid: the default colour
};

// A control that stands on its own: the frames, the buttons, the title and
// the clock label. Containers come before what they hold.
struct Control {
    Kind kind;
    const char* name;       // object name
    const char* container;  // object name of the container: "Form1" is the window
    const char* text;       // caption, UTF-8
    Twips place;
    const OwnLook* look = nullptr;
};

// One row of a frame: a caption label, the input (or result box) and its unit
// label, and what the input feeds or the box shows. `presets` is for combo
// boxes only; a row without a unit label has unitName == nullptr. The caption
// also names the input for a screen reader.
struct Row {
    const char* captionName;
    const char* caption;
    Twips captionPlace;
    Kind inputKind;
    const char* inputName;
    const char* defaultText;
    const QStringList* presets;
    Twips inputPlace;
    const char* unitName;
    const char* unit;
    Twips unitPlace;
    std::optional<InputField> feeds = std::nullopt;  // none: Hb and the result boxes
    ResultField shows = nullptr;                      // result boxes only
};

struct RowGroup {
    const char* container;
    std::span<const Row> rows;
};

std::span<const Control> Controls();
std::span<const RowGroup> RowGroups();

// The thirty controls that take the focus, in tab order; the first one has
// the focus when the window opens.
std::span<const char* const> TabOrder();

// The name of the clock label and of its timer.
inline constexpr const char* kClockLabel = "Label7";
inline constexpr const char* kClockTimer = "Timer1";

}  // namespace MainWindowLayout
