// The two reference windows that the main window's buttons open: the
// calculation diagram (Form2) and the steel-area table (Form3).
#pragma once

#include "picture_window.h"

PictureWindow* CreateDiagramWindow();
PictureWindow* CreateSteelTableWindow();
