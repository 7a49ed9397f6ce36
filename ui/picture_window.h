// A reference window: a top-level window without controls whose background is
// one picture, drawn at its own size from the top-left corner of the client
// area and never scaled or moved; beyond it the default window background.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

struct PictureWindowLook {
    const char* objectName;  // "Form2", "Form3"
    QString caption;
    QSize clientSize;        // initial client area in pixels
    QString iconResource;
};

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    PictureWindow(const PictureWindowLook& look, QImage picture);

    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// Shows the window held in `window`, creating it centred at its initial size
// when there is none (never opened, or closed since), and brings it to the
// front as the active window, where and as large as the user left it.
void ShowPictureWindow(QPointer<PictureWindow>& window, PictureWindow* (*create)());

// Places a top-level window's client area of `clientSize` centred on the
// screen the window is on.
void CentreOnScreen(QWidget* window, QSize clientSize);
