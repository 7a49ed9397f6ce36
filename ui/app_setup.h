// What every start of the user interface sets up around the first window.
// The program's main() runs OpenApplication() and then SetUpApplication(); the
// widget tests, whose application object QtTest makes, run SetUpApplication().
#pragma once

#include <QApplication>

#include <memory>

// Makes the application object, with what has to be chosen before it: the
// classic Windows style (so that no other style is made first and thrown
// away), and window contents sent to the X server within its requests rather
// than through shared memory: the clock's repaint is small, and shared memory
// costs a round trip to the server for each.
//
// Where no window can be shown the program cannot run: this prints one line
// that says why, and the program ends with status 1: at once where the
// application object cannot be made, through its caller (which gets no
// application object) where it stands without a screen. Without a display (none named, or no server behind the one named)
// the line says so and names the display it tried; where the window system
// fails otherwise (its plugin missing or not loadable, no screen) the line
// carries the toolkit's own reason. Messages of the toolkit while the
// application object is being made are passed on once it stands.
std::unique_ptr<QApplication> OpenApplication(int& argc, char* argv[]);

// Sets the application's name, its icon, the default font of every window and
// control, the toolkit's own texts in Chinese and the screen reader's view of
// the combo boxes, and the classic Windows style where OpenApplication() has
// not set it already.
void SetUpApplication();
