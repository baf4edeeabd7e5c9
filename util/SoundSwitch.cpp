/*
 * Stores the flag's address, so each soundsOn call sees its current value.
 */
#include "SoundSwitch.h"

namespace {

const bool* followed = nullptr;

} // namespace

void followSoundSwitch(const bool* on)
{
    followed = on;
}

bool soundsOn()
{
    return !followed || *followed;
}
