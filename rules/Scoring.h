// Points of captured cards and the scoring of one hand. Points are bad. They
// are whole numbers: the third-point cards of a pile count only in complete
// threes, and the winner of the last trick takes every point the other three
// seats do not have, so a hand distributes exactly 21 (33 after a sweep).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "CardMask.h"

const int handPointsTotal = 21;
const int sweepPoints = 11;

// The ace of sticks 11 (counted once), the other aces 1 each, plus one point
// for every complete three of 2s, 3s, 8s, 9s and 10s.
int pilePoints(const std::vector<int>& pile);
int pilePoints(CardMask pile);
// The hand's points of seats 1 to 4: pile points, then the last trick's winner
// gets 21 minus the others' sum (no change when lastTrickWinner is not 1 to 4),
// then the sweep: a seat with exactly 21 scores 0 and each other seat 11.
std::array<int, 4> scorePiles(const std::array<std::vector<int>, 4>& piles, int lastTrickWinner);
std::array<int, 4> scorePiles(const std::array<CardMask, 4>& piles, int lastTrickWinner);
// The hand panel's line for one seat: "PC 1: 7", ..., "Player: 3" (the seat's
// name translated).
std::string handScoreText(int seat, int points);
