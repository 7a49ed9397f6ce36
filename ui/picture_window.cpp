/*
 * Builds, paints and shows the picture-only windows; ShowPictureWindow reuses the window its
 * QPointer still holds, or creates one through the factory, which applies a look and keeps the
 * picture.
 */
#include "picture_window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>

PictureWindow::PictureWindow(const PictureWindowLook& look, QImage picture)
    : QWidget(nullptr), picture_(std::move(picture))
{
    setObjectName(QString::fromLatin1(look.objectName));
    // Closing deletes the window, which nulls the caller's QPointer, so the next show creates a
    // fresh, centred one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(look.caption);
    setWindowIcon(QIcon(look.iconResource));
    CentreOnScreen(this, look.clientSize);
}

void PictureWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void ShowPictureWindow(QPointer<PictureWindow>& window, PictureWindow* (*create)())
{
    if (!window)
        window = create();
    // Only the minimized flag is cleared, so a maximized window stays maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void CentreOnScreen(QWidget* window, QSize clientSize)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QRect client(QPoint(0, 0), clientSize);
    if (screen)
        client.moveCenter(screen->availableGeometry().center());
    window->setGeometry(client);
}
