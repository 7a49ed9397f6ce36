// The main window Form1. Data flow of one calculation:
//   input boxes → SlabInput → CalculateSlab → SlabResult → result boxes
// (Command3; the conversions live in calculate_action.h). Command1 and
// Command2 open the two reference windows; Label7 shows a clock that Timer1
// renews (clock.h). The controls are built from the tables of
// main_window_layout.h and keep their places and sizes whatever the window's;
// the window keeps, from building them, which edit field feeds which input
// and which box shows which result.
#pragma once

#include "calculate_action.h"
#include "picture_window.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QTimer;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();

private:
    using ControlsByName = QHash<QString, QWidget*>;

    ControlsByName buildControls();
    void setTabOrderAndFocus(const ControlsByName& controls);
    void connectButtons(const ControlsByName& controls);
    void startClock(const ControlsByName& controls);

    void calculate();       // Command3
    void showDiagram();     // Command1
    void showSteelTable();  // Command2

    struct InputSource {
        InputField field;
        const QLineEdit* edit;  // of a text box, or of a combo box
    };
    struct ResultBox {
        ResultField field;
        QLineEdit* box;
    };
    std::vector<InputSource> inputs_;
    std::vector<ResultBox> resultBoxes_;
    QTimer* clockTimer_ = nullptr;

    QPointer<PictureWindow> diagramWindow_;
    QPointer<PictureWindow> steelTableWindow_;
};
