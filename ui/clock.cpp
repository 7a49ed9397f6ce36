#include "clock.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <time.h>

#include <cstdio>

namespace {

constexpr int kIntervalMs = 10;

// One reading of the current local date and time, as text. Read and turned
// into local time with the C library as Qt's QDateTime would (the time zone
// looked up anew, so that a change of it shows at once), without the general
// date machinery that would cost most of what a tick does besides its repaint.
QString CurrentText()
{
    tzset();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[80];  // room for any int in every field
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return QString::fromLatin1(text);
}

// Makes a label paint itself from a picture of its whole face: the window's
// background where the label stands, with the label's own painting on top,
// exactly what the screen shows there. A paint for a text that the picture
// does not show yet is the label's own, on the background, and the picture is
// drawn right after it (the label cannot be painted into a picture while it
// is being painted on the screen). Anything else that the label's look
// depends on drops the picture.
class LabelPicture : public QObject {
public:
    explicit LabelPicture(QLabel& label) : QObject(&label), label_(label)
    {
        // Every pixel is painted here: nothing behind the label needs
        // painting first.
        label.setAttribute(Qt::WA_OpaquePaintEvent);
        label.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            return Paint();
        case QEvent::Resize:
        case QEvent::Move:  // the window's background may be a pattern
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::ParentChange:
            picture_ = QPixmap();
            return false;
        default:
            return false;
        }
    }

private:
    bool PictureFits() const
    {
        return !picture_.isNull() && pictureText_ == label_.text() &&
               picture_.devicePixelRatio() == label_.devicePixelRatioF();
    }

    // Paints what the window shows behind the label onto `device`, which
    // covers the label.
    void PaintBackground(QPaintDevice& device) const
    {
        const QWidget* behind = label_.parentWidget() ? label_.parentWidget() : &label_;
        QPainter painter(&device);
        painter.setBrushOrigin(-label_.mapTo(behind, QPoint(0, 0)));
        painter.fillRect(label_.rect(), behind->palette().brush(behind->backgroundRole()));
    }

    // Returns whether the paint is done; otherwise the label paints its text
    // over the background painted here.
    bool Paint()
    {
        if (drawingPicture_)
            return false;
        if (PictureFits()) {
            QPainter(&label_).drawPixmap(0, 0, picture_);
            return true;
        }
        PaintBackground(label_);
        if (!pictureDue_) {
            pictureDue_ = true;
            QMetaObject::invokeMethod(this, &LabelPicture::DrawPicture, Qt::QueuedConnection);
        }
        return false;
    }

    void DrawPicture()
    {
        pictureDue_ = false;
        if (PictureFits())
            return;
        const qreal ratio = label_.devicePixelRatioF();
        QPixmap picture(label_.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        PaintBackground(picture);
        drawingPicture_ = true;
        label_.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
        drawingPicture_ = false;
        picture_ = picture;
        pictureText_ = label_.text();
    }

    QLabel& label_;
    QPixmap picture_;
    QString pictureText_;
    bool pictureDue_ = false;
    bool drawingPicture_ = false;
};

}  // namespace

namespace Clock {

void Load(QLabel& label, QTimer& timer)
{
    new LabelPicture(label);  // owned by the label
    label.setText(CurrentText());
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(kIntervalMs);
    timer.start();
}

void Tick(QLabel& label)
{
    label.repaint();
    label.setText(CurrentText());
}

}  // namespace Clock
