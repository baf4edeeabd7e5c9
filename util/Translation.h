// The one translation call for every text a player reads: _("text") gives the
// text in the player's language, N_("text") only marks a text for extraction
// where it is stored before it is shown (tables of captions). English is the
// source language; the diagnostic log is never translated. C_("context",
// "text") translates a text whose English is shared with another meaning.
#pragma once

#include <string>

// The gettext text domain: the catalogue is <locale folder>/<language>/LC_MESSAGES/velmarino.mo.
extern const char* const textDomain;

// Chooses the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and binds the catalogue, asking for ISO 8859-1 text, the character set
// of the core fonts. Until it is called, translate() returns its argument.
void setUpTranslation();

// The folder holding <language>/LC_MESSAGES/velmarino.mo: the build tree's
// catalogue for a program inside the build tree, else the installed one
// relative to the program (share/locale beside libexec/velmarino).
std::string catalogueFolder();

const char* translate(const char* text);

// The same English text may need two translations where it means two things
// (a button and a question's title): the context tells them apart in the
// catalogue, as gettext's pgettext does.
const char* translateInContext(const char* context, const char* text);

#define _(text) translate(text)
#define C_(context, text) translateInContext(context, text)
#define N_(text) text
