// What every start of the user interface sets on the application before the
// first window: its name, its icon and the default font of every window and
// control. The program's main() and the widget tests both call it.
#pragma once

void SetUpApplication();
