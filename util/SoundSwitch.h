// The program-wide sound switch: while it is off, the beep and every sound
// file stay silent (playBeep and SoundPlayer ask it before they start a
// child). It is on at start; the table sets it from the player's options.
#pragma once

void setSoundsOn(bool on);
bool soundsOn();
