#include "TablePlacement.h"

namespace {

// One axis: the needed stretch centred on the screen, the window kept within
// [screen - table, 0] so it covers the whole screen along that axis.
int placeAlong(int screen, int table, int neededStart, int neededEnd)
{
    if (screen <= 0 || table <= screen)
        return 0;
    int at = (screen - (neededStart + neededEnd)) / 2;
    if (at > 0)
        at = 0;
    if (at < screen - table)
        at = screen - table;
    return at;
}

} // namespace

bool screenSmallerThanTable(Size screen, Size table)
{
    return (screen.width > 0 && screen.width < table.width)
        || (screen.height > 0 && screen.height < table.height);
}

Point tablePlacement(Size screen, Size table, TableArea needed)
{
    return { placeAlong(screen.width, table.width, needed.left, needed.right),
        placeAlong(screen.height, table.height, needed.top, needed.bottom) };
}
