#include "main_window.h"
MainWindow::MainWindow() { setAttribute(Qt::WA_DeleteOnClose); resize(732, 476); }
