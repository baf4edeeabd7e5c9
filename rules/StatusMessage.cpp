/*
 * Turns rule results into status values and those values into translated captions. Refusals and
 * turns are mapped to a StatusMessage first, and only statusText deals in wording.
 */
#include "StatusMessage.h"

#include "Cards.h"
#include "util/Strings.h"
#include "util/Translation.h"

std::string statusText(const StatusMessage& message)
{
    switch (message.kind) {
    case StatusKind::Empty:
        return "";
    case StatusKind::SticksNotAllowed:
        return _("Playing at sticks is not allowed!");
    case StatusKind::CardNotAllowed:
        return _("Card is not allowed!");
    case StatusKind::YouPlay:
        return _("You play");
    case StatusKind::PlayPc:
        // The number goes in after translation, so a translation can put %d where its grammar
        // needs it; seat 2 gives "Play pc 2" untranslated.
        return replaceAll(_("Play pc %d"), "%d", intToString(message.seat));
    case StatusKind::EndHand:
        return _("End hand");
    case StatusKind::YouWon:
        return _("You won!!");
    case StatusKind::YouLost:
        return _("You lost..");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn about an unhandled kind.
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
