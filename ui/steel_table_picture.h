// The table of steel areas per metre width of slab, 789 × 556 pixels.
#pragma once

#include <QImage>

// 1000·π·d²/(4·s) mm² per metre, rounded to a whole number, for bars of
// diameter d mm at spacing s mm.
int SteelAreaPerMetre(int spacing, int diameter);

QImage DrawSteelTablePicture();
