/*
 * Keeps the caller's array itself rather than a copy, so the caller must not free it.
 */
#include "VisualList.h"

VisualList::VisualList(XVisualInfo* list, int count)
    : list(list)
    , count(count)
{
}

VisualList::~VisualList()
{
    XFree(list);
}
