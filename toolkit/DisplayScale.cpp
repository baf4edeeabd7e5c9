#include "toolkit/DisplayScale.h"

static int currentScale = 1;

int displayScale()
{
    return currentScale;
}

void setDisplayScale(int scale)
{
    if (scale < minimumDisplayScale)
        scale = minimumDisplayScale;
    if (scale > maximumDisplayScale)
        scale = maximumDisplayScale;
    currentScale = scale;
}
