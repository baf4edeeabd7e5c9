#include "ProgramInfo.h"

const char* const webAddress = "https://www.velmarino.test";
const char* const noticeLine = "(C) 2026 The Velmarino developers";
const char* const contactName = "info";
const char* const freewareText
    = "Velmarino is freeware: play it, copy it, give it to friends.\nThere is no warranty.";
