#include "main_window.h"

#include "calculate_action.h"
#include "clock.h"
#include "fonts.h"
#include "main_window_layout.h"
#include "reference_windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace {

using MainWindowLayout::Kind;

// A text box or combo box holds any text of any length.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

QComboBox* MakeComboBox(const QString& text, const QStringList& presets, QWidget* container)
{
    auto* combo = new QComboBox(container);
    combo->setEditable(true);
    // The list is fixed and the text is what the user typed or chose: Return
    // does not add the text to the list, and nothing completes "5" to "50"
    // from it. (Without a completer the combo box also matches entries case
    // sensitively, so Return leaves "c20" as it is.)
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(kNoLengthLimit);
    combo->addItems(presets);
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
    return combo;
}

QWidget* MakeControl(Kind kind, const char* name, const char* utf8Text, const QStringList* presets,
                     QWidget* container, const MainWindowLayout::Twips& place)
{
    const QString text = QString::fromUtf8(utf8Text);
    QWidget* widget = nullptr;
    switch (kind) {
    case Kind::Label: {
        auto* label = new QLabel(text, container);
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
    }
    case Kind::Frame:
        widget = new QGroupBox(text, container);
        break;
    case Kind::TextBox: {
        auto* box = new QLineEdit(text, container);
        box->setMaxLength(kNoLengthLimit);
        widget = box;
        break;
    }
    case Kind::ComboBox:
        widget = MakeComboBox(text, *presets, container);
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
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place.pixels());
    return widget;
}

// Which control feeds which input text of a calculation, and which result
// text goes to which box, in the order the boxes are written.
struct InputSource {
    QString InputTexts::*text;
    const char* control;
};
const InputSource kInputSources[]{
    {&InputTexts::H, "Combo1"},     {&InputTexts::L, "Text1"},      {&InputTexts::Qg, "Text2"},
    {&InputTexts::Qp, "Text3"},     {&InputTexts::Bb, "Combo16"},   {&InputTexts::Bk, "Text9"},
    {&InputTexts::Gq, "Combo5"},    {&InputTexts::Bzq, "Combo6"},   {&InputTexts::Hzq, "Combo7"},
    {&InputTexts::Byq, "Combo8"},   {&InputTexts::Hyq, "Combo9"},   {&InputTexts::Bqq, "Combo10"},
    {&InputTexts::Hqq, "Combo11"},  {&InputTexts::Gc, "Combo12"},   {&InputTexts::Hzc, "Combo13"},
    {&InputTexts::Hyc, "Combo14"},  {&InputTexts::Hqc, "Combo15"},  {&InputTexts::Ff, "Text11"},
    {&InputTexts::concreteGrade, "Combo2"}, {&InputTexts::steelGrade, "Combo3"},
};

struct ResultBox {
    std::optional<QString> ResultTexts::*text;
    const char* box;
};
const ResultBox kResultBoxes[]{
    {&ResultTexts::G, "Text10"},     {&ResultTexts::M, "Text4"},      {&ResultTexts::As, "Text5"},
    {&ResultTexts::rhoMin, "Text7"}, {&ResultTexts::rhoMax, "Text8"}, {&ResultTexts::rho, "Text6"},
};

// The text of a text box, or of a combo box's edit field, exactly as it stands.
QString InputText(const QWidget& control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    return qobject_cast<const QLineEdit*>(&control)->text();
}

void ApplyLook(QWidget& widget, const MainWindowLayout::OwnLook& look)
{
    widget.setFont(Fonts::Make(*look.families, look.pixelSize, look.bold));
    if (look.textColour.isValid()) {
        QPalette palette = widget.palette();
        palette.setColor(widget.foregroundRole(), look.textColour);
        widget.setPalette(palette);
    }
}

}  // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kestrava"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kestrava.png")));

    buildControls();
    setTabOrderAndFocus();
    connectButtons();
    startClock();
    CentreOnScreen(this, MainWindowLayout::kClientSize);
}

void MainWindow::buildControls()
{
    auto container = [this](const char* name) -> QWidget* {
        return qstrcmp(name, "Form1") == 0 ? this : findChild<QWidget*>(QString::fromLatin1(name));
    };
    for (const MainWindowLayout::Control& control : MainWindowLayout::Controls()) {
        QWidget* widget = MakeControl(control.kind, control.name, control.text, nullptr,
                                      container(control.container), control.place);
        if (control.look)
            ApplyLook(*widget, *control.look);
    }
    for (const MainWindowLayout::RowGroup& group : MainWindowLayout::RowGroups()) {
        QWidget* frame = container(group.container);
        for (const MainWindowLayout::Row& row : group.rows) {
            MakeControl(Kind::Label, row.captionName, row.caption, nullptr, frame, row.captionPlace);
            MakeControl(row.inputKind, row.inputName, row.defaultText, row.presets, frame, row.inputPlace);
            if (row.unitName)
                MakeControl(Kind::Label, row.unitName, row.unit, nullptr, frame, row.unitPlace);
        }
    }
    // Interval 0: the timer does not tick until the clock's load step.
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(MainWindowLayout::kClockTimer));
}

void MainWindow::setTabOrderAndFocus()
{
    QWidget* previous = nullptr;
    for (const char* name : MainWindowLayout::TabOrder()) {
        auto* widget = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous)
            setTabOrder(previous, widget);
        else
            widget->setFocus();
        previous = widget;
    }
}

void MainWindow::connectButtons()
{
    connect(findChild<QPushButton*>(QStringLiteral("Command3")), &QPushButton::clicked, this,
            &MainWindow::calculate);
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &MainWindow::showDiagram);
    connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            &MainWindow::showSteelTable);
}

void MainWindow::startClock()
{
    auto* label = findChild<QLabel*>(QString::fromLatin1(MainWindowLayout::kClockLabel));
    auto* timer = findChild<QTimer*>(QString::fromLatin1(MainWindowLayout::kClockTimer));
    connect(timer, &QTimer::timeout, label, [label] { Clock::Tick(*label); });
    Clock::Load(*label, *timer);
}

void MainWindow::calculate()
{
    InputTexts inputs;
    for (const InputSource& source : kInputSources)
        inputs.*source.text = InputText(*findChild<QWidget*>(QString::fromLatin1(source.control)));

    const CalculateOutcome outcome = RunCalculation(inputs);

    for (const ResultBox& result : kResultBoxes) {
        if (const std::optional<QString>& text = outcome.results.*result.text)
            findChild<QLineEdit*>(QString::fromLatin1(result.box))->setText(*text);
    }
    if (outcome.stopReport) {
        // Shown without waiting: the slot returns at once and the clock goes on.
        auto* report = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kestrava"), *outcome.stopReport,
                                       QMessageBox::Ok, this);
        report->setObjectName(QStringLiteral("StopReport"));
        report->setAttribute(Qt::WA_DeleteOnClose);
        report->open();
    }
}

void MainWindow::showDiagram()
{
    ShowPictureWindow(diagramWindow_, &CreateDiagramWindow);
}

void MainWindow::showSteelTable()
{
    ShowPictureWindow(steelTableWindow_, &CreateSteelTableWindow);
}
