/*
 * Maps a seat number to its name, translated at each call, not when the table is built.
 */
#include "SeatName.h"

#include "util/Translation.h"

std::string seatName(Seat seat)
{
    static const char* const names[seatCount]
        = { N_("PC 1"), N_("PC 2"), N_("PC 3"), N_("Player") };
    return seat >= 1 && seat <= seatCount ? _(names[seatIndexOf(seat)]) : "";
}
