/*
 * Draws four solid lines along the inside of the rectangle, top and left first.
 */
#include "Bevel.h"

#include "toolkit/DrawingSurface.h"

void drawBevel(DrawingSurface& surface, int x, int y, int width, int height, int64_t topLeft,
    int64_t bottomRight)
{
    // The last column inside: x 10 and width 5 give 14.
    int right = x + width - 1;
    int bottom = y + height - 1;
    surface.drawLineSolid(x, y, right, y, topLeft);
    surface.drawLineSolid(x, bottom, x, y, topLeft);
    surface.drawLineSolid(right, y, right, bottom, bottomRight);
    surface.drawLineSolid(x, bottom, right, bottom, bottomRight);
}
