#include "app_setup.h"

#include "fonts.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kestrava"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kestrava.png")));
    // The windows are laid out to the pixel for the classic Windows controls:
    // a frame's caption sits on its top edge (the first row of a frame starts
    // 16 px below it) and a combo box's button is narrow enough to leave room
    // for four digits in a 49-px box. Qt's "Windows" style draws them so on
    // every platform.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    QApplication::setFont(Fonts::Default());
}
