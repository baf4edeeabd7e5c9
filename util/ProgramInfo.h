// The fixed texts of the build that name the program and its makers. They
// appear in the window title and in the About box.
#pragma once

extern const char* const webAddress;
extern const char* const noticeLine;
extern const char* const contactName;
// The freeware text of the About box (two lines).
extern const char* const freewareText;
