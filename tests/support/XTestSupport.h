// Helpers for tests that run against an X server (each X test gets a private
// Xvfb from tests/support/run-with-xvfb.sh).
// Include this after <gtest/gtest.h>: Xlib defines None and Bool as macros.
#pragma once

#include <X11/Xlib.h>
#include <cstdint>

// Fails the current test with a clear message when no X server is reachable;
// never skips silently. Returns true when DISPLAY names a live server.
bool requireXServer();

// Counts the X protocol errors seen since the last reset; tests expect none.
void installCountingErrorHandler();
int xErrorCount();
void resetXErrorCount();

// Reads one pixel of a window back from the server, as 0xRRGGBB.
uint32_t readPixel(Display* display, Window window, int x, int y);
