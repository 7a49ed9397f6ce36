#include "diagram_picture.h"
QImage DrawDiagramPicture() { return QImage(915, 365, QImage::Format_RGB32); }
