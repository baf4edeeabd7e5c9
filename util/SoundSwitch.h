// The program-wide sound switch: while it is off, the beep and every sound
// file stay silent (playBeep and SoundPlayer ask it before they start a
// child). The switch holds no choice of its own: it follows the flag it is
// pointed at (the table points it at its options' sounds), and with no flag
// followed the sounds are on.
#pragma once

// Follows *on from now on; nullptr puts the sounds back on. The flag must
// outlive the following (its owner points the switch elsewhere first).
void followSoundSwitch(const bool* on);
bool soundsOn();
