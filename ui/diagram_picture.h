// The calculation diagram: plan and section A-A of the balcony with the
// symbols of the main window's inputs, 915 × 365 pixels. Drawn pixel-exact in
// three colours: grey ground, green lines, red texts.
#pragma once

#include <QFont>
#include <QImage>

QImage DrawDiagramPicture();

// The faces the picture's texts are set in, all without antialiasing so that
// each text pixel is either the text colour or untouched ground.
struct DiagramFonts {
    QFont latin;          // the symbols beside the dimension lines and loads
    QFont narrowLatin;    // "H", turned between its close extension lines
    QFont sectionLetter;  // the two "A" of the section marks
    QFont chinese;        // the load descriptions
    QFont title;          // the title under both views
};
DiagramFonts DiagramFaces();
