/*
 * Logs and counts X protocol errors, which Xlib reports only when it reads from the server, so the
 * count can lag behind a request until an XSync.
 */
#include "XErrorHandling.h"

#include "util/DiagnosticLog.h"
#include "util/Strings.h"

#include <X11/Xlib.h>

static int protocolErrors = 0;

static int logProtocolError(Display* display, XErrorEvent* error)
{
    ++protocolErrors;
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    // The resource id is split into four bytes, highest first, so leading zeros stay: 0x01200003
    // is logged as 01200003.
    writeLog(std::string("X error: ") + text + " (request " + intToString(error->request_code) + "."
        + intToString(error->minor_code) + ", resource 0x"
        + byteToHex((error->resourceid >> 24) & 0xFF) + byteToHex((error->resourceid >> 16) & 0xFF)
        + byteToHex((error->resourceid >> 8) & 0xFF) + byteToHex(error->resourceid & 0xFF) + ")");
    // Xlib ignores this value; returning at all lets the program carry on.
    return 0;
}

static int logConnectionLost(Display*)
{
    writeLog("Lost the connection to the X server; the game ends.");
    return 0; // Xlib ends the process with status 1 when this handler returns
}

void installXErrorHandlers()
{
    XSetErrorHandler(logProtocolError);
    XSetIOErrorHandler(logConnectionLost);
}

int xProtocolErrorCount()
{
    return protocolErrors;
}
