#include "clock.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace Clock {

QString CurrentText()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void Load(QLabel& label, QTimer& timer)
{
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
