// Choosing the display scale at start, apart from any X call: the sources in
// their order (the --scale option, VELMARINO_SCALE, GDK_SCALE, the Xft.dpi
// resource), the parsing of each, and lowering the result until the 800 x 600
// table fits the screen.
#pragma once

#include "toolkit/DisplayScale.h"

#include <string>

struct ScaleSources {
    const char* option = nullptr; // the value given with --scale, or null
    const char* velmarinoScale = nullptr; // VELMARINO_SCALE, or null
    const char* gdkScale = nullptr; // GDK_SCALE, or null
    std::string resources; // the RESOURCE_MANAGER text of the root window
    int screenWidth = 0;
    int screenHeight = 0;
};

struct ScaleChoice {
    ScaleFactor scale;
    // Where the scale came from: "--scale", "VELMARINO_SCALE", "GDK_SCALE",
    // "Xft.dpi" or "default".
    std::string source = "default";
    // The scale the source asked for, before it was lowered to fit.
    int requested = 1;
    // False when the option or VELMARINO_SCALE is not a whole number 1..4.
    bool valid = true;
    std::string error;
};

// A whole number from 1 to 4, nothing else ("2", not "2x", " 2" or "02.0").
bool parseScaleValue(const char* text, int& scale);
// The Xft.dpi value of a resource text ("Xft.dpi:\t192" on a line of its
// own); 0 when there is none or it is not a positive number.
double dpiFromResources(const std::string& resources);
// dpi / 96 rounded, at least 1, at most 4.
int scaleFromDpi(double dpi);
// The given whole scale when 800 s x 600 s fits the screen, else the largest
// scale below it at which the table fits (a fraction, below 1 on a screen
// smaller than 800 x 600, never below the minimum scale); 1 when the screen's
// size is not known.
ScaleFactor fitScaleToScreen(int scale, int screenWidth, int screenHeight);

ScaleChoice chooseScale(const ScaleSources& sources);
