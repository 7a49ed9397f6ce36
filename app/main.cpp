// Kestrava: starts the user interface with its main window; the program ends
// when the last of its windows has been closed.
#include "app_setup.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();

    auto* window = new MainWindow;  // deletes itself when closed
    window->show();
    window->activateWindow();  // also active where no window manager does it
    return QApplication::exec();
}
