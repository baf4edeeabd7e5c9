// The one connection to the X server that the whole program uses. It opens the
// default display, checks for the 24-bit depth that all image code relies on,
// keeps the visuals of the default screen at that depth and records the screen
// size. The first connection constructed becomes the program-wide default.
// Failures are logged; the object then reports them through hasFailed() or an
// empty visual list and is still safe to use. Includers see the display and
// the visual list as declared types only; the Xlib side of the visuals is in
// toolkit/VisualList.h, for the toolkit's own sources.
#pragma once

#include "Geometry.h"

#include <memory>
#include <string>

struct _XDisplay;
class VisualList;

class DisplayConnection {
public:
    explicit DisplayConnection(const char* title);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    _XDisplay* getDisplay() const { return display; }
    // The visuals of the default screen at its depth; null when none was
    // found or the connection is closed.
    const VisualList* getVisuals() const { return visuals.get(); }
    int getVisualCount() const;
    int getScreen() const { return screen; }
    const char* getTitle() const { return title; }
    int getScreenWidth() const { return screenWidth; }
    int getScreenHeight() const { return screenHeight; }
    int getDepth() const { return depth; }
    bool hasFailed() const { return failed != 0; }
    // The X resources of the screen (the RESOURCE_MANAGER property of the
    // root window as it stood when the display was opened); empty when there
    // are none.
    std::string getResources() const;

    // Frees the visuals and closes the display; false when nothing was open.
    bool close();

private:
    void open();

    int screen = 0;
    _XDisplay* display = nullptr;
    std::unique_ptr<VisualList> visuals;
    const char* title = nullptr;
    int failed = 0;
    int screenWidth = 800;
    int screenHeight = 600;
    int depth = 8;
};

// The first connection ever constructed; never reset.
extern DisplayConnection* defaultConnection;

int defaultScreenWidth();
int defaultScreenHeight();

// The pointer position in root-window coordinates; (0, 0) when there is no
// default connection or the query fails.
Point queryPointer();
