#include "SoundSwitch.h"

namespace {

bool switchedOn = true;

} // namespace

void setSoundsOn(bool on)
{
    switchedOn = on;
}

bool soundsOn()
{
    return switchedOn;
}
