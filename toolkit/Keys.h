// Named X keysym values for code that compares keys without including Xlib.
// The values are those of the X keysym table; a key event hands them to
// keyDown and keyUp unchanged.
#pragma once

using Keysym = unsigned long;

constexpr Keysym keysymBackSpace = 0xFF08;
constexpr Keysym keysymTab = 0xFF09;
// What most keyboard maps give for Shift+Tab.
constexpr Keysym keysymLeftTab = 0xFE20;
constexpr Keysym keysymReturn = 0xFF0D;
constexpr Keysym keysymEscape = 0xFF1B;
constexpr Keysym keysymHome = 0xFF50;
constexpr Keysym keysymLeft = 0xFF51;
constexpr Keysym keysymUp = 0xFF52;
constexpr Keysym keysymRight = 0xFF53;
constexpr Keysym keysymDown = 0xFF54;
constexpr Keysym keysymPageUp = 0xFF55;
constexpr Keysym keysymPageDown = 0xFF56;
constexpr Keysym keysymEnd = 0xFF57;
constexpr Keysym keysymInsert = 0xFF63;
constexpr Keysym keysymKeypadEnter = 0xFF8D;
constexpr Keysym keysymF2 = 0xFFBF;
constexpr Keysym keysymF3 = 0xFFC0;
constexpr Keysym keysymShiftLeft = 0xFFE1;
constexpr Keysym keysymShiftRight = 0xFFE2;
constexpr Keysym keysymControlLeft = 0xFFE3;
constexpr Keysym keysymControlRight = 0xFFE4;
constexpr Keysym keysymAltLeft = 0xFFE9;
constexpr Keysym keysymAltRight = 0xFFEA;
constexpr Keysym keysymF1 = 0xFFBE;
constexpr Keysym keysymF11 = 0xFFC8;
constexpr Keysym keysymDelete = 0xFFFF;
constexpr Keysym keysymSpace = 0x0020;

// Characters the loop hands to keyPress.
constexpr int characterTab = 9;
constexpr int characterReturn = 13;
constexpr int characterEscape = 27;
constexpr int characterBackSpace = 8;
