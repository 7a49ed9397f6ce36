// Kestrava: starts the user interface with its main window; the program ends
// when the last of its windows has been closed. Without a display it says so
// and ends with status 1.
#include "app_setup.h"
#include "main_window.h"

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> application = OpenApplication(argc, argv);
    SetUpApplication();

    auto* window = new MainWindow;  // deletes itself when closed
    window->show();
    window->activateWindow();  // also active where no window manager does it
    return QApplication::exec();
}
