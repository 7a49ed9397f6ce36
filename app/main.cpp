// Kestrava: starts the user interface with its main window; the program ends
// when the last of its windows has been closed.
#include "fonts.h"
#include "main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrava"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kestrava.png")));
    QApplication::setFont(Fonts::Default());

    auto* window = new MainWindow;  // deletes itself when closed
    window->show();
    return QApplication::exec();
}
