/*
 * Builds the main window from the layout tables, names every control, records which edit field
 * feeds which input and which box shows which result, then sets the tab order, wires the three
 * buttons and starts the clock. A calculation reads the recorded edit fields, passes their texts
 * to RunCalculation, writes each returned result into the boxes recorded for its field and, when
 * the outcome carries a stop report, opens it. The other two buttons open the reference windows,
 * each held through its own QPointer.
 */
#include "main_window.h"

#include "clock.h"
#include "edit_field.h"
#include "fonts.h"
#include "main_window_layout.h"
#include "preset_combo_box.h"
#include "reference_windows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

using MainWindowLayout::Kind;

// Creates one control as a child of `container`, gives it its object name and a fixed pixel
// rectangle from its twips; `presets` is read only for a combo box.
QWidget* MakeControl(Kind kind, const char* name, const char* utf8Text, const QStringList* presets,
                     QWidget* container, const MainWindowLayout::Twips& place)
{
    const QString text = QString::fromUtf8(utf8Text);
    QWidget* widget = nullptr;
    switch (kind) {
    case Kind::Label: {
        auto* label = new QLabel(text, container);
        // Plain text, so a caption is never taken as rich-text markup.
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
    }
    case Kind::Frame:
        // Named by its own caption: a screen reader would otherwise name a
        // frame inside another by the outer frame's caption.
        widget = new QGroupBox(text, container);
        widget->setAccessibleName(text);
        break;
    case Kind::TextBox: {
        auto* box = new QLineEdit(text, container);
        SetUpEditField(*box);
        widget = box;
        break;
    }
    case Kind::ComboBox:
        widget = new PresetComboBox(text, *presets, container);
        break;
    case Kind::Button: {
        // Neither Enter nor Esc presses a button: none is a default button,
        // and a plain window has no cancel button.
        auto* button = new QPushButton(text, container);
        button->setAutoDefault(false);
        button->setDefault(false);
        widget = button;
        break;
    }
    }
    // The object name is the key under which buildControls files the widget, and by which
    // containers, the tab order and the buttons find it.
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place.pixels());
    return widget;
}

// The edit field of a text box, or of a combo box.
QLineEdit* EditField(QWidget* input)
{
    // For a label, frame or button both casts fail and the result is null.
    if (auto* combo = qobject_cast<QComboBox*>(input))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(input);
}

// A screen reader names an input or result box by the caption beside it;
// nothing visible changes and no access key appears.
void NameForScreenReaders(QWidget& input, const QString& caption)
{
    input.setAccessibleName(caption);
    // A combo box's inner edit field is named as well; for a text box the edit field is the input
    // itself and is named once.
    if (QLineEdit* edit = EditField(&input); edit != &input)
        edit->setAccessibleName(caption);
}

void ApplyLook(QWidget& widget, const MainWindowLayout::OwnLook& look)
{
    widget.setFont(Fonts::Make(*look.families, look.pixelSize, look.bold));
    if (look.textColour.isValid()) {
        QPalette palette = widget.palette();
        // The colour goes to the widget's own foreground role, whichever role its kind draws text
        // with.
        palette.setColor(widget.foregroundRole(), look.textColour);
        widget.setPalette(palette);
    }
}

// The report of a stop, shown without waiting for it: the slot that opens it
// returns at once and the clock goes on. Its one button reads "确定" in every
// locale, like every other word of the window.
void OpenStopReport(QWidget* window, const QString& text)
{
    auto* report = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kestrava"), text, QMessageBox::Ok, window);
    report->setObjectName(QStringLiteral("StopReport"));
    // The box deletes itself once closed, so repeated stops leave no boxes behind.
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    report->open();
}

}  // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kestrava"));

    // Building comes first: the later steps find controls by name in the returned map, and
    // startClock needs the timer that buildControls creates.
    const ControlsByName controls = buildControls();
    setTabOrderAndFocus(controls);
    connectButtons(controls);
    startClock(controls);
    CentreOnScreen(this, MainWindowLayout::kClientSize);
}

MainWindow::ControlsByName MainWindow::buildControls()
{
    // The window itself is entered as Form1, so controls and rows whose container is the window
    // find it under that name.
    ControlsByName controls{{QStringLiteral("Form1"), this}};
    auto make = [&controls](Kind kind, const char* name, const char* text, const QStringList* presets,
                            const char* container, const MainWindowLayout::Twips& place) {
        // The container is looked up among the widgets made so far, which is why the tables list
        // containers before their contents.
        QWidget* widget = MakeControl(kind, name, text, presets, controls.value(QString::fromLatin1(container)), place);
        controls.insert(widget->objectName(), widget);
        return widget;
    };
    for (const MainWindowLayout::Control& control : MainWindowLayout::Controls()) {
        // The stand-alone controls include no combo box, so none needs a preset list.
        QWidget* widget = make(control.kind, control.name, control.text, nullptr, control.container, control.place);
        if (control.look)
            ApplyLook(*widget, *control.look);
    }
    for (const MainWindowLayout::RowGroup& group : MainWindowLayout::RowGroups()) {
        for (const MainWindowLayout::Row& row : group.rows) {
            make(Kind::Label, row.captionName, row.caption, nullptr, group.container, row.captionPlace);
            QWidget* input = make(row.inputKind, row.inputName, row.defaultText, row.presets, group.container,
                                  row.inputPlace);
            if (row.unitName)
                make(Kind::Label, row.unitName, row.unit, nullptr, group.container, row.unitPlace);

            NameForScreenReaders(*input, QString::fromUtf8(row.caption));
            // Only input rows feed a field; the edit field is kept rather than the combo box, so
            // calculate reads the current edit text.
            if (row.feeds)
                inputs_.push_back({*row.feeds, EditField(input)});
            if (row.shows)
                resultBoxes_.push_back({row.shows, EditField(input)});
        }
    }
    // Interval 0: the timer does not tick until the clock's load step.
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QString::fromLatin1(MainWindowLayout::kClockTimer));
    return controls;
}

void MainWindow::setTabOrderAndFocus(const ControlsByName& controls)
{
    QWidget* previous = nullptr;
    for (const char* name : MainWindowLayout::TabOrder()) {
        QWidget* widget = controls.value(QString::fromLatin1(name));
        // The first name gets the focus; each later one is placed after the one before it,
        // chaining them in table order.
        if (previous)
            setTabOrder(previous, widget);
        else
            widget->setFocus();
        previous = widget;
    }
}

void MainWindow::connectButtons(const ControlsByName& controls)
{
    const std::pair<const char*, void (MainWindow::*)()> actions[]{
        {"Command3", &MainWindow::calculate},
        {"Command1", &MainWindow::showDiagram},
        {"Command2", &MainWindow::showSteelTable},
    };
    for (const auto& [name, action] : actions) {
        auto* button = qobject_cast<QPushButton*>(controls.value(QString::fromLatin1(name)));
        connect(button, &QPushButton::clicked, this, action);
    }
}

void MainWindow::startClock(const ControlsByName& controls)
{
    auto* label = qobject_cast<QLabel*>(controls.value(QString::fromLatin1(MainWindowLayout::kClockLabel)));
    // The label is the connection's context, so the connection ends if the label is destroyed.
    connect(clockTimer_, &QTimer::timeout, label, [label] { Clock::Tick(*label); });
    Clock::Load(*label, *clockTimer_);
}

void MainWindow::calculate()
{
    std::vector<InputText> texts;
    texts.reserve(inputs_.size());
    for (const InputSource& source : inputs_)
        texts.push_back({source.field, source.edit->text()});

    const CalculateOutcome outcome = RunCalculation(texts);

    for (const ResultText& result : outcome.results) {
        for (const ResultBox& box : resultBoxes_) {
            // Each result goes to every box recorded for its field; a result with no matching box
            // is dropped.
            if (box.field == result.field)
                ShowText(*box.box, result.text);
        }
    }
    // Results are written before any stop report opens.
    if (outcome.stopReport)
        OpenStopReport(this, *outcome.stopReport);
}

void MainWindow::showDiagram()
{
    ShowPictureWindow(diagramWindow_, &CreateDiagramWindow);
}

void MainWindow::showSteelTable()
{
    ShowPictureWindow(steelTableWindow_, &CreateSteelTableWindow);
}
