// The name of a card as a player reads it, "the 4 of cups", "the knave of
// swords", in the player's language: the hint and the seat points name
// cards this way.
#pragma once

#include "rules/Cards.h"

#include <string>

// "" for a number that names no card.
std::string cardName(Card card);
