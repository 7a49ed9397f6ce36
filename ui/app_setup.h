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
// Without a display (none named, no server behind the one named, or a window
// system that cannot be used) the program cannot run: this prints one line
// that says so and names the display it tried, and ends the program with
// status 1. Messages of the toolkit while the application object is being
// made are passed on once it stands, and left out when it cannot be made.
std::unique_ptr<QApplication> OpenApplication(int& argc, char* argv[]);

// Sets the application's name, its icon and the default font of every window
// and control, and the classic Windows style where OpenApplication() has not
// set it already.
void SetUpApplication();
