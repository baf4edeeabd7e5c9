// The table's code: the secret a joining player gives in its hello. A code
// made here has six characters from an alphabet of letters and digits
// without look-alikes (no 0/O, 1/I/L, 5/S, 2/Z, 8/B), drawn from getrandom.
// The code is never written to the log.
#pragma once

#include <string>

const std::size_t tableCodeLength = 6;

// A fresh random code; "" when the system's random source fails.
std::string makeTableCode();
// A code given on the command line: at least six characters, letters and
// digits only.
bool isAcceptableTableCode(const std::string& code);
// Compares in time that depends only on the lengths, not on where the two
// first differ. Letters compare without regard to case.
bool tableCodesMatch(const std::string& given, const std::string& expected);
