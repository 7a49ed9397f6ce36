// The clock of the main window: a label that shows the current local date and
// time, renewed on every tick of a 10 ms timer. The window runs Load() once
// when it is built, before it is first shown, and Tick() on every tick.
#pragma once

#include <QString>

class QLabel;
class QTimer;

namespace Clock {

inline constexpr int kIntervalMs = 10;

// One reading of the current local date and time, as "yyyy-MM-dd HH:mm:ss"
// (ISO 8601, the same form as the Chinese national standard GB/T 7408) with
// ASCII digits whatever the locale. The locale's own short formats stop at the
// minute, and with the seconds added some (zh_CN "2024/12/28 23:59:58") no
// longer fit the clock label; this form does.
QString CurrentText();

// Writes the current date and time into `label`, then sets the interval of
// `timer` (created with interval 0, not ticking) to 10 ms and starts it. The
// timer is precise: no tick comes sooner than 10 ms after this step.
void Load(QLabel& label, QTimer& timer);

// Repaints `label` at once with the text it holds, then writes the current
// date and time into it.
void Tick(QLabel& label);

}  // namespace Clock
