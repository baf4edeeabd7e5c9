// The one translation call for every text a player reads: _("text") gives the
// text in the player's language, N_("text") only marks a text for extraction
// where it is stored before it is shown (tables of captions). English is the
// source language; the diagnostic log is never translated.
#pragma once

const char* translate(const char* text);

#define _(text) translate(text)
#define N_(text) text
