// Kestrava: starts the user interface with its main window; the program ends
// when the last of its windows has been closed. Where no window can be shown
// it says why in one line and ends with status 1.
#include "app_setup.h"
#include "main_window.h"

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> application = OpenApplication(argc, argv);
    if (!application)
        return 1;
    SetUpApplication();

    auto* window = new MainWindow;  // deletes itself when closed
    window->show();
    window->activateWindow();  // also active where no window manager does it
    return QApplication::exec();
}
