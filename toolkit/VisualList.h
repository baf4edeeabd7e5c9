// VisualList: the visuals that XGetVisualInfo listed for a screen, freed with
// XFree when the list goes. A DisplayConnection holds its screen's visuals as
// one of these. This header shows the Xlib types, so only the toolkit's own
// sources (and tests) include it; DisplayConnection.h declares the class alone.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

class VisualList {
public:
    // Takes the list and its length as XGetVisualInfo returned them.
    VisualList(XVisualInfo* list, int count);
    ~VisualList();
    VisualList(const VisualList&) = delete;
    VisualList& operator=(const VisualList&) = delete;

    int size() const { return count; }
    const XVisualInfo& operator[](int index) const { return list[index]; }

private:
    XVisualInfo* list;
    int count;
};
