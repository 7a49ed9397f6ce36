/*
 * Builds fonts from an explicit family list and a size in pixels; MakeCrisp adds only the
 * no-antialias strategy to Make, and Default is Make at the default face's 12 px.
 */
#include "fonts.h"

namespace Fonts {

QFont Make(const QStringList& families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont MakeCrisp(const QStringList& families, int pixelSize, bool bold)
{
    QFont font = Make(families, pixelSize, bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont Default()
{
    return Make(kDefaultFamilies, 12);
}

}  // namespace Fonts
