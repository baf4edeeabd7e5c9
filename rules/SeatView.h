// What one seat may see when it chooses a card: its own hand, the trick on the
// table and the table's public bookkeeping. The computer strategy decides on
// this snapshot alone, so the same snapshot always gives the same card.
#pragma once

#include <array>

#include "TrickView.h"

struct SeatView {
    int seat = 0;
    // The seat's ten hand slots in slot order; 0 for a card already played.
    std::array<int, 10> hand {};
    int ledSuit = -1;
    int cardsLeft = 40;
    std::array<int, 4> capturedPerSuit {};
    std::array<int, 4> topOutstanding { 13, 13, 13, 13 };
    TrickView trick;
};
