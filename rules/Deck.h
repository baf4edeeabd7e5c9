// The shuffle of a new deck. The cards are drawn with randomInRange, so
// seedRandom repeats a deal.
#pragma once

#include <vector>

// A permutation of 1 to 40 in the order the values first come up when drawing
// uniformly from 1 to 40 and drawing again on a repeat.
std::vector<int> shuffledDeck();
// The redeal rule: a deck is thrown away when at least three of the cards at
// positions 6 to 9 (the last four cards of seat 1's hand) have rank 10.
bool needsRedeal(const std::vector<int>& deck);
// Shuffles until a deck passes the redeal rule.
std::vector<int> dealtDeck();
