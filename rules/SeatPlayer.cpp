/*
 * Adapts the card-choosing functions to the SeatPlayer interface. Each accessor returns a
 * reference to a function-local static, built on first use and living until the program ends, so
 * callers must not delete it.
 */
#include "SeatPlayer.h"

#include <array>

#include "ExpertPlayer.h"
#include "GameState.h"
#include "StrongPlayer.h"

namespace {

class RuleSystemPlayer : public SeatPlayer {
public:
    bool decidesWhenAsked() const override { return true; }
    Card cardFor(const GameState& state) override { return state.chooseCard(); }
};

class LookAheadPlayer : public SeatPlayer {
public:
    bool decidesWhenAsked() const override { return true; }
    Card cardFor(const GameState& state) override { return strongCardFor(state); }
};

class ExpertSeat : public SeatPlayer {
public:
    int chains = 1;
    bool decidesWhenAsked() const override { return true; }
    Card cardFor(const GameState& state) override { return expertCardFor(state, chains); }
};

class SeatedPerson : public SeatPlayer {
public:
    bool decidesWhenAsked() const override { return false; }
    // 0 is the answer for no card yet; this seat's card comes in through GameState::playFor.
    Card cardFor(const GameState&) override { return 0; }
};

} // namespace

// The four hold no state, so every GameState (and every copy of one) may
// share them.
SeatPlayer& ruleSystemPlayer()
{
    static RuleSystemPlayer player;
    return player;
}

SeatPlayer& lookAheadPlayer()
{
    static LookAheadPlayer player;
    return player;
}

SeatPlayer& expertPlayer(int chains)
{
    // One player per chain count, so seats asking for different counts do not change each other's
    // setting.
    static std::array<ExpertSeat, maximumChains> players;
    // Clamps to the array: 0 or less gives index 0, anything above maximumChains the last index.
    int index = chains < 1 ? 0 : chains > maximumChains ? maximumChains - 1 : chains - 1;
    players[index].chains = index + 1;
    return players[index];
}

SeatPlayer& seatedPerson()
{
    static SeatedPerson player;
    return player;
}
