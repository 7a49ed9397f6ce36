#include "app_setup.h"

#include "fonts.h"

#include <QApplication>
#include <QIcon>

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kestrava"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kestrava.png")));
    QApplication::setFont(Fonts::Default());
}
