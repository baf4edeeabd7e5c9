// Process-wide handlers for X failures. A protocol error (BadWindow after a
// window has gone, BadMatch when a window that is not viewable is read back)
// is written to the log as one line and otherwise ignored: there is no way to
// check every access to a window the server may already have destroyed. A lost
// connection is logged once; Xlib then ends the process with a non-zero status,
// since nothing can be drawn or read any more.
#pragma once

void installXErrorHandlers();

// Number of protocol errors seen since the start, for tests and diagnostics.
int xProtocolErrorCount();
