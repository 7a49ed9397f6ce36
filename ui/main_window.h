// The main window Form1. Data flow of one calculation:
//   input boxes → SlabInput → CalculateSlab → SlabResult → result boxes
// (Command3; the conversions live in calculate_action.h). Command1 and
// Command2 open the two reference windows; Label7 shows a clock that Timer1
// renews (clock.h). The controls are built from the tables of
// main_window_layout.h and keep their places and sizes whatever the window's.
#pragma once

#include "picture_window.h"

#include <QPointer>
#include <QWidget>

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();

private:
    void buildControls();
    void setTabOrderAndFocus();
    void connectButtons();
    void startClock();

    void calculate();       // Command3
    void showDiagram();     // Command1
    void showSteelTable();  // Command2

    QPointer<PictureWindow> diagramWindow_;
    QPointer<PictureWindow> steelTableWindow_;
};
