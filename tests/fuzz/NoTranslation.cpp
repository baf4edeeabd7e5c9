// The translation of the fuzz targets: the texts as written, with no
// catalogue to look up.
#include "util/Translation.h"

const char* translate(const char* text)
{
    return text;
}
