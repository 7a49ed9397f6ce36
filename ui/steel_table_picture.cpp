#include "steel_table_picture.h"
int SteelAreaPerMetre(int, int) { return 0; }
QImage DrawSteelTablePicture() { return QImage(789, 556, QImage::Format_RGB32); }
