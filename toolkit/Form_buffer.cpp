// The back buffer of a form: the pixmap its surfaces draw into and the whole
// frames copied from there to the window.
#include "Form.h"

#include "Application.h"
#include "BackBuffer.h"
#include "DisplayConnection.h"
#include "DisplayScale.h"
#include "ServerImage.h"
#include "util/DiagnosticLog.h"

#include <X11/Xlib.h>

void presentBackBuffers()
{
    for (GUIElement* element : forms) {
        Form* form = static_cast<Form*>(element);
        if (form->isBackBuffered())
            form->presentFrame();
    }
}

void Form::setBackBuffered(bool value)
{
    if (value == backBuffered)
        return;
    if (!value)
        presentFrame();
    backBuffered = value;
    backBuffer.reset();
}

// Made on first use at the drawing window's size, and made again when that
// size changed (a new display scale). A new buffer made outside an Expose
// asks for one of the whole window, which paints it whole; until then the
// window keeps showing what it showed.
BackBuffer* Form::currentBackBuffer(bool askRepaint)
{
    if (!backBuffered || !created || !window || !connection || !connection->getDisplay())
        return nullptr;
    const int deviceWidth = toDevice(width), deviceHeight = toDevice(height);
    if (backBuffer && backBuffer->getWidth() == deviceWidth
        && backBuffer->getHeight() == deviceHeight)
        return backBuffer.get();
    Display* display = connection->getDisplay();
    const Window target = getDrawingWindow();
    backBuffer = std::make_unique<BackBuffer>(display, target, deviceWidth, deviceHeight,
        serverPixelOf(display, backColor == -1 ? defaultBackColor : backColor));
    if (!backBuffer->isMade()) {
        writeLog("WARNING: no back buffer for the window; it is drawn directly");
        backBuffer.reset();
        backBuffered = false;
        return nullptr;
    }
    if (askRepaint)
        XClearArea(display, target, 0, 0, 0, 0, True);
    return backBuffer.get();
}

unsigned long Form::getPaintTarget()
{
    BackBuffer* buffer = currentBackBuffer();
    return buffer ? buffer->getPixmap() : getDrawingWindow();
}

void Form::noteDrawn(int deviceX, int deviceY, int deviceWidth, int deviceHeight)
{
    if (backBuffer)
        backBuffer->noteDrawn(deviceX, deviceY, deviceWidth, deviceHeight);
}

bool Form::setOverlay(std::vector<OverlayPicture> pictures)
{
    BackBuffer* buffer = currentBackBuffer();
    if (!buffer)
        return false;
    buffer->setOverlay(std::move(pictures));
    return true;
}

void Form::presentFrame()
{
    if (backBuffer && window)
        backBuffer->present(getDrawingWindow());
}

bool Form::exposeFromBackBuffer(int deviceX, int deviceY, int deviceWidth, int deviceHeight)
{
    BackBuffer* buffer = currentBackBuffer(false);
    if (!buffer)
        return false;
    if (!buffer->isValid()) {
        buffer->clear();
        paint();
        buffer->setValid();
        buffer->noteDrawn(0, 0, buffer->getWidth(), buffer->getHeight());
    } else {
        buffer->noteDrawn(deviceX, deviceY, deviceWidth, deviceHeight);
    }
    presentFrame();
    return true;
}
