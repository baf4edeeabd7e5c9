#include "StatusMessage.h"

#include "Cards.h"
#include "util/Strings.h"

std::string statusText(const StatusMessage& message)
{
    switch (message.kind) {
    case StatusKind::Empty:
        return "";
    case StatusKind::SticksNotAllowed:
        return "Playing at sticks is not allowed!";
    case StatusKind::CardNotAllowed:
        return "Card is not allowed!";
    case StatusKind::YouPlay:
        return "You play";
    case StatusKind::PlayPc:
        return "Play pc " + intToString(message.seat);
    case StatusKind::EndHand:
        return "End hand";
    case StatusKind::YouWon:
        return "You won!!";
    case StatusKind::YouLost:
        return "You lost..";
    }
    return "";
}

StatusMessage refusalMessage(PlayVerdict verdict)
{
    switch (verdict) {
    case PlayVerdict::Allowed:
        return {};
    case PlayVerdict::SticksNotAllowed:
        return { StatusKind::SticksNotAllowed, 0 };
    case PlayVerdict::CardNotAllowed:
        return { StatusKind::CardNotAllowed, 0 };
    }
    return {};
}

StatusMessage turnMessage(int seatToPlay)
{
    if (seatToPlay >= humanSeat)
        return { StatusKind::YouPlay, 0 };
    return { StatusKind::PlayPc, seatToPlay };
}
