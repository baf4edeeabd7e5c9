// A test fixture that runs every test in the Rome time zone, whose
// daylight-saving changes are the ones the program meets, and restores the
// previous zone afterwards.
#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <ctime>

class RomeTimeZone : public ::testing::Test {
protected:
    RomeTimeZone() { tzset(); }

private:
    // Destroyed after the guard has restored TZ, so the C library rereads it.
    struct RereadZone {
        ~RereadZone() { tzset(); }
    };
    RereadZone reread;
    EnvGuard zone { "TZ", "Europe/Rome" };
};
