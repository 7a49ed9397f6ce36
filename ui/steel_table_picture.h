// The table of steel areas per metre width of slab, 789 × 556 pixels: a title
// band, then a header row of bar diameters and one row per bar spacing, each
// cell the area that the rule below gives. Drawn pixel-exact in five colours.
#pragma once

#include <QFont>
#include <QImage>

// 1000·π·d²/(4·s) mm² per metre, rounded to a whole number, for bars of
// diameter d mm at spacing s mm.
int SteelAreaPerMetre(int spacing, int diameter);

QImage DrawSteelTablePicture();

// The faces the picture's texts are set in, all without antialiasing so that
// each text pixel is either the text colour or untouched ground. The numbers
// (diameters, spacings and areas) are drawn from bitmaps of their own.
struct SteelTableFonts {
    QFont heading;   // "间距" at the head of the spacing column
    QFont title;     // the title
    QFont unitLabel; // "单位:" after the title
    QFont unit;      // "MM"
    QFont exponent;  // the raised "2"
};
SteelTableFonts SteelTableFaces();
