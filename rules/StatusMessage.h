// The one-line messages of the table's status line, as values: the rules say
// which message applies and statusText gives its exact wording, so the wording
// and the check that chose it cannot drift apart.
#pragma once

#include <string>

#include "Legality.h"

enum class StatusKind {
    Empty,
    SticksNotAllowed,
    CardNotAllowed,
    YouPlay,
    PlayPc, // with the seat number
    EndHand,
    YouWon,
    YouLost
};

struct StatusMessage {
    StatusKind kind = StatusKind::Empty;
    int seat = 0;

    bool operator==(const StatusMessage& other) const
    {
        return kind == other.kind && seat == other.seat;
    }
};

// The caption for the status line; "" for Empty.
std::string statusText(const StatusMessage& message);
// The message that answers a refused card; Empty for an allowed one.
StatusMessage refusalMessage(PlayVerdict verdict);
// Whose turn it is: "You play" for the human, "Play pc " and the seat otherwise.
StatusMessage turnMessage(int seatToPlay);
