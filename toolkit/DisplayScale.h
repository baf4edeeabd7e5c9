// The display scale: the whole number s by which every logical coordinate and
// size of the program becomes device pixels on the screen. It is chosen at
// start and changed only by a resizable form whose window got a new size
// while no other form is open (toolkit/Form_resize.cpp). Controls, dialogs and the table keep their own
// logical coordinates; the drawing surface, the forms' windows, the fonts, the
// pictures and the event loop's pointer coordinates are the only places that
// convert, and all of them convert through these functions.
#pragma once

constexpr int minimumDisplayScale = 1;
constexpr int maximumDisplayScale = 4;

// The current scale, 1 until setDisplayScale is called.
int displayScale();
// Sets the scale; values outside 1..4 are clamped.
void setDisplayScale(int scale);

// A logical coordinate or size in device pixels.
inline int toDevice(int logical)
{
    return logical * displayScale();
}
// A device coordinate in logical pixels (rounded down, also when negative).
inline int toLogical(int device)
{
    const int scale = displayScale();
    return device >= 0 ? device / scale : -((-device + scale - 1) / scale);
}
