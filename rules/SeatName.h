// The name of a seat as the table shows it: "PC 1" to "PC 3", and "Player"
// for the human's seat; the one place that names seats.
#pragma once

#include "Cards.h"

#include <string>

// Translated; "" for a seat outside 1 to 4.
std::string seatName(Seat seat);
