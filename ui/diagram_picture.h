// The calculation diagram: plan and section A-A of the balcony with the
// symbols of the main window's inputs, 915 × 365 pixels.
#pragma once

#include <QImage>

QImage DrawDiagramPicture();
