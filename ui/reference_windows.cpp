/*
 * Factories for the two reference windows, each pairing a fixed look, built once in a
 * function-local static, with a freshly drawn picture, in the form of ShowPictureWindow's create
 * parameter.
 */
#include "reference_windows.h"

#include "diagram_picture.h"
#include "steel_table_picture.h"

PictureWindow* CreateDiagramWindow()
{
    static const PictureWindowLook look{
        "Form2", QStringLiteral("计算简图"), QSize(938, 378), QStringLiteral(":/icons/diagram.png")};
    return new PictureWindow(look, DrawDiagramPicture());
}

PictureWindow* CreateSteelTableWindow()
{
    static const PictureWindowLook look{
        "Form3", QStringLiteral("钢筋面积表"), QSize(789, 555), QStringLiteral(":/icons/steel_table.png")};
    return new PictureWindow(look, DrawSteelTablePicture());
}
