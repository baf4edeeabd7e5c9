/*
 * Defines the fixed texts; including the header gives these const pointers external linkage, which
 * const alone would not.
 */
#include "ProgramInfo.h"
#include "util/Translation.h"

const char* const webAddress = "https://www.velmarino.test";
const char* const noticeLine = N_("(C) 2026 The Velmarino developers");
const char* const contactName = "info";
const char* const freewareText
    = N_("Velmarino is freeware: play it, copy it, give it to friends.\nThere is no warranty.");
