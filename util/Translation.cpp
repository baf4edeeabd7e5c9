#include "util/Translation.h"

// Until a catalogue is bound the texts stay as written.
const char* translate(const char* text)
{
    return text;
}
