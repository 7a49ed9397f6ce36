// The clock of the main window: a label that shows the current local date and
// time, renewed on every tick of a 10 ms timer. The window runs Load() once
// when it is built, before it is first shown, and Tick() on every tick.
#pragma once

class QLabel;
class QTimer;

namespace Clock {

// Writes the current date and time into `label`, then sets the interval of
// `timer` (created with interval 0, not ticking) to 10 ms and starts it. The
// timer is precise: no tick comes sooner than 10 ms after this step.
//
// From here on `label` paints itself from a picture of its whole face (its
// background and its text), drawn by the label's own painting once for each
// new text. A repaint then copies pixels instead of laying out, shaping and
// drawing the same text again, and, the picture covering every pixel, leaves
// the window behind the label unpainted. What the label shows is unchanged
// to the pixel.
void Load(QLabel& label, QTimer& timer);

// Repaints `label` at once with the text it holds, then writes the current
// date and time into it. (The date and time are "yyyy-MM-dd HH:mm:ss",
// ISO 8601 as is the Chinese national standard GB/T 7408, with ASCII digits
// whatever the locale: the locale's short formats stop at the minute, and with
// the seconds added some no longer fit the label.)
void Tick(QLabel& label);

}  // namespace Clock
