/*
 * Runs the table's part in a match over the network, in one of two roles chosen by start(). As
 * host it owns a door and a match: callbacks from the door go to the match, and the table's own
 * changes go out through announce(). As a joining player it owns only a client, and received()
 * turns each message into a change of the mirrored game. Which of door and client is set tells the
 * roles apart throughout. A joined table returns to the game alone through backAlone(), which runs
 * from the event loop and not inside the client's callback.
 */
#include "NetworkTable.h"

#include "FormMain.h"
#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/PanelChildren.h"
#include "dialogs/FormMsgBox.h"
#include "net/TableCode.h"
#include "util/DiagnosticLog.h"
#include "util/InputWatch.h"
#include "util/Process.h"
#include "util/Strings.h"
#include "util/Translation.h"

namespace {

const char* const computerNames[seatCount] = { N_("PC 1"), N_("PC 2"), N_("PC 3"), N_("Player") };

// What a player reads when the table ends for them, by the host's word.
std::string endingText(const std::string& reasonWord)
{
    if (reasonWord == reason::hostLeft)
        return _("The host has left the table.");
    if (reasonWord == reason::wrongCode)
        return _("The table did not let you in: the code is wrong.");
    if (reasonWord == reason::refused)
        return _("The table refuses this computer for a minute after too many wrong codes.");
    if (reasonWord == reason::tableFull)
        return _("Every seat at the table is taken.");
    if (reasonWord == reason::badName)
        return _("Someone at the table already has this name.");
    // These two words share one general text; a word not tested here, an empty one included, falls
    // through to the lost connection below.
    if (reasonWord == reason::version || reasonWord == reason::busy)
        return _("The table did not let you in.");
    return _("The connection to the table was lost.");
}

// A deal after cards were played: some hand holds fewer than ten, or cards
// lie on the trick places.
bool isTableAsItStands(const Message& deal)
{
    for (int seat = 0; seat < seatCount; ++seat)
        if (deal.counts[seat] < handSize || deal.trick[seat] != 0)
            return true;
    // A fresh deal of 10 cards to each seat with an empty trick gets here. Once one seat has led,
    // its count of 9 returns true above.
    return false;
}

} // namespace

NetworkTable::NetworkTable(FormMain& owner)
    : table(owner)
{
}

NetworkTable::~NetworkTable()
{
    // A return to the game alone may still be waiting in the loop with this object as its data; it
    // must not fire after the object is gone.
    removeLoopTimeout(onBackAlone, this);
    if (client && client->isConnected())
        client->leave();
    if (door)
        door->closeTable();
}

SeatPlayer& NetworkTable::computerPlayer() const
{
    return table.choices().computerPlayer == ComputerPlayer::Strong ? lookAheadPlayer() : ruleSystemPlayer();
}

bool NetworkTable::start(const NetworkOptions& options)
{
    // Settled before the split because both roles pass the name on: the host to its own seat at
    // the door, the joining player with the connection request.
    name = playerNameFor(options.name, table.choices().lastPlayerName);
    return options.mode == NetworkOptions::Mode::Host ? startHost(options) : startJoin(options);
}

bool NetworkTable::startHost(const NetworkOptions& options)
{
    HostHandlers handlers;
    handlers.seatTaken = onSeatTaken;
    handlers.seatLeft = onSeatLeft;
    handlers.playAsked = onPlayAsked;
    handlers.data = this;
    // Door and match must both stand before open(), since the door's callbacks use the match
    // without a null check.
    door = std::make_unique<TableHost>(handlers);
    match = std::make_unique<HostMatch>(table.game, computerPlayer());
    std::string code = options.code.empty() ? makeTableCode() : options.code;
    std::string failure;
    // A code that is still empty counts as a failure and the door is not opened. Either failure
    // drops both objects, so isHost() and isActive() are false again and announce() does nothing.
    if (code.empty() || !door->open(options.bindAddress, options.port, code, failure)) {
        door.reset();
        match.reset();
        showInfoBox(&table, _("The table could not be opened for others: ") + failure, _("Play with others"));
        return false;
    }
    for (Seat seat = 1; seat < humanSeat; ++seat)
        door->setSeatName(seat, _(computerNames[seat - 1]));
    door->setSeatName(TableHost::hostSeat, name);
    codeCell = new CellControl(&table);
    codeCell->setSize(236, 18);
    codeCell->moveTo(table.getExtent().width / 2 + 164, 128);
    codeCell->setBackColor(table.getBackColor());
    codeCell->setTextColor(0xFFFF00);
    // The port shown is the one the door reports after opening, not the one in the options.
    codeCell->setCaption(_("Table code: ") + code + "  " + _("port ") + intToString(door->port()));
    codeCell->create();
    showHostSeats();
    return true;
}

bool NetworkTable::startJoin(const NetworkOptions& options)
{
    ClientHandlers handlers;
    handlers.received = onReceived;
    handlers.ended = onEnded;
    handlers.data = this;
    client = std::make_unique<TableClient>(handlers);
    joining = options;
    connectPending = true;
    // With the banner picture present the table is ready and connects at once; otherwise
    // connectPending stays set until tablePainted(). True is returned even when this connect
    // fails, because the way back is already queued in the loop.
    if (table.bannerPicture)
        connect();
    // The host's table decides for every seat; the mirror's step never acts.
    for (Seat seat = 1; seat < humanSeat; ++seat)
        table.game.setPlayer(seat, mirroredSeats[seat - 1]);
    // If connect() has failed, its queued backAlone() runs later and undoes the seats and buttons
    // set here.
    table.startButton->setEnabled(false);
    table.continueButton->setEnabled(false);
    table.view.setStatus(_("Joining the table..."));
    return true;
}

void NetworkTable::tablePainted()
{
    if (connectPending)
        connect();
}

void NetworkTable::connect()
{
    // Cleared before the attempt, so a later tablePainted() does not connect a second time,
    // whether or not this one succeeds.
    connectPending = false;
    std::string failure;
    if (!client->connect(joining.joinHost, joining.port, joining.code, name, failure)) {
        showInfoBox(&table, _("The table could not be reached: ") + failure, _("Play with others"));
        addLoopTimeout(0, onBackAlone, this);
    }
}

void NetworkTable::announce(const TableChange& change)
{
    // Changes go out from the host alone; a joined table, which has no door, passes here with only
    // the log line below.
    if (door && match)
        match->announce(*door, change);
    if (change.matchEnded && isActive())
        writeLog("Network: the match is over");
}

void NetworkTable::continued()
{
    if (door && match)
        match->announceContinue(*door);
}

void NetworkTable::computerChanged()
{
    if (match)
        match->setComputer(computerPlayer());
}

bool NetworkTable::offerPlace(int place)
{
    // False leaves the press to the table's usual handling. From here on the result is true even
    // when the press is ignored, so a joined table never plays a card by itself.
    if (!client)
        return false;
    GameState& game = table.game;
    // An unanswered offer blocks further presses, so a double click sends one card. The place must
    // be a valid index into the game's hand arrays.
    if (!client->isConnected() || !game.handInProgress || game.seatToPlay != humanSeat || cardOffered
        || !game.inHand[place])
        return true;
    const Card card = game.handCards[place];
    const PlayVerdict verdict = game.isLegal(humanSeat, card);
    if (verdict != PlayVerdict::Allowed) {
        TableChange refusal;
        refusal.beep = true;
        refusal.status(refusalMessage(verdict));
        table.showChange(refusal);
        return true;
    }
    // The card stays in the hand for now: the game changes only when the host's Card message
    // arrives in received(). The flag falls with that message, a refusal, a new deal or the return
    // to the game alone.
    cardOffered = true;
    client->play(card);
    return true;
}

void NetworkTable::leaveForExit()
{
    // Set before the connection is closed, so that an ended() call caused by leaving shows no
    // message box and queues no return.
    leaving = true;
    if (client && client->isConnected())
        client->leave();
    if (door)
        door->closeTable();
}

void NetworkTable::onSeatTaken(int seat, void* data)
{
    NetworkTable* network = static_cast<NetworkTable*>(data);
    network->match->seatTaken(*network->door, seat);
    network->showHostSeats();
    network->table.updateStepTimer();
}

void NetworkTable::onSeatLeft(int seat, void* data)
{
    NetworkTable* network = static_cast<NetworkTable*>(data);
    // The match gets the currently chosen computer player first, so the choice is up to date when
    // seatLeft() gives up the person's seat.
    network->match->setComputer(network->computerPlayer());
    network->match->seatLeft(*network->door, seat);
    // The door still holds the name of the person who left; the computer's name replaces it before
    // the labels are redrawn.
    network->door->setSeatName(seat, _(computerNames[seat - 1]));
    network->showHostSeats();
    network->table.updateStepTimer();
}

void NetworkTable::onPlayAsked(int seat, int card, void* data)
{
    NetworkTable* network = static_cast<NetworkTable*>(data);
    // The match decides on the card, and its result is shown through showChange() like the table's
    // other changes.
    TableChange change = network->match->played(*network->door, seat, card);
    network->table.showChange(change);
}

void NetworkTable::showHostSeats()
{
    std::array<std::string, 4> names;
    std::array<bool, 4> people {};
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        // Only a person's name is taken from the door; a computer seat gets its translated
        // standard name.
        people[seat - 1] = door->isPerson(seat);
        names[seat - 1] = people[seat - 1] ? door->nameOf(seat) : _(computerNames[seat - 1]);
    }
    showSeatNames(names, people);
}

std::vector<std::string> NetworkTable::playerLines() const
{
    std::vector<std::string> lines;
    if (!isActive())
        return lines;
    for (Seat seat = 1; seat <= seatCount; ++seat) {
        // The lines build on the names last given to showSeatNames(), except the own seat, which
        // uses the chosen name. A computer in seat 2 reads "PC 2 (computer)".
        std::string line = shownNames[seat - 1];
        if (seat == humanSeat)
            line = name + _(" (you)");
        else if (!shownPeople[seat - 1])
            line += _(" (computer)");
        lines.push_back(line);
    }
    return lines;
}

void NetworkTable::afterShown(const TableChange& change)
{
    // lastStatus() is asked only when the change carries a status.
    if (!isActive() || change.statusCount == 0)
        return;
    const StatusMessage status = change.lastStatus();
    // Overwrites the caption the change has just set, so this must run after the change is shown.
    // The seat range is tested before it indexes shownPeople; the own seat and computer seats keep
    // the usual text.
    if (status.kind == StatusKind::PlayPc && status.seat >= 1 && status.seat < humanSeat
        && shownPeople[status.seat - 1])
        table.view.setStatus(shownNames[status.seat - 1] + _(" to play"));
}

// People's names stand on the seat labels and before their totals; the
// labels widen to take them.
void NetworkTable::showSeatNames(const std::array<std::string, 4>& names, const std::array<bool, 4>& people)
{
    // Kept for playerLines() and afterShown(), which read these copies and not the labels.
    shownNames = names;
    shownPeople = people;
    for (Seat seat = 1; seat < humanSeat; ++seat) {
        CellControl* label = table.seatLabels[seat - 1];
        // Hidden first, so a label that narrows leaves no yellow behind.
        const bool shown = label->isVisible();
        if (shown)
            label->hide();
        label->setSize(people[seat - 1] ? 85 : 50, 18);
        label->setCaption(names[seat - 1]);
        if (shown)
            label->show();
        table.totalLabels[seat - 1]->setCaption(names[seat - 1] + ":");
    }
    // The own seat has no label in the loop above and its total keeps a fixed caption, whatever
    // name the fourth entry holds.
    table.totalLabels[humanSeat - 1]->setCaption(_("Player:"));
}

void NetworkTable::onReceived(const Message& message, void* data)
{
    static_cast<NetworkTable*>(data)->received(message);
}

void NetworkTable::received(const Message& message)
{
    // Cases that return are handled here completely; Card, Deal and the types without a case go on
    // to the mirror below.
    switch (message.type) {
    case MessageType::Welcome:
        // The mirror needs the own seat at the host's table before it can turn the host's seat
        // numbers into those of this window, as the Seats case does.
        mirror.setSeat(message.seat);
        table.view.setStatus(_("At the table; the host deals."));
        return;
    case MessageType::Seats: {
        std::array<std::string, 4> names = mirror.localNames(message);
        std::array<bool, 4> people {};
        // The people flags arrive in the host's seat order and are moved to the window's order, to
        // match the names localNames() has already turned.
        for (Seat seat = 1; seat <= seatCount; ++seat)
            people[mirror.localSeatOf(seat) - 1] = message.people[seat - 1];
        showSeatNames(names, people);
        return;
    }
    case MessageType::Continue:
        table.handPanel->hide();
        return;
    case MessageType::Error: {
        // The host has answered, so another card may be offered. Each error beeps, but only the
        // two reasons below bring a text.
        cardOffered = false;
        TableChange refusal;
        refusal.beep = true;
        if (message.reason == reason::sticksNotAllowed)
            refusal.status(refusalMessage(PlayVerdict::SticksNotAllowed));
        else if (message.reason == reason::cardNotAllowed)
            refusal.status(refusalMessage(PlayVerdict::CardNotAllowed));
        table.showChange(refusal);
        return;
    }
    case MessageType::Card:
        // Both numbers are the host's. A card from another seat leaves the own offer waiting.
        if (message.seat == mirror.seat())
            cardOffered = false;
        break;
    case MessageType::Deal:
        cardOffered = false;
        // Closes the score panel even if no Continue message came before the deal.
        table.handPanel->hide();
        break;
    default:
        break;
    }
    // Updates the game itself first; both ways of showing it below rely on that.
    TableChange change = mirror.apply(message, table.game);
    if (change.matchStarted)
        table.startButton->setEnabled(false);
    if (message.type == MessageType::Deal && isTableAsItStands(message)) {
        // Joined during a hand: the table as it stands, as a match taken up
        // again is shown.
        table.showResumedMatch();
        return;
    }
    table.showChange(change);
    // START belongs to the host, so it is switched off again after the end or reset has been
    // shown.
    if (change.matchEnded || change.tableReset)
        table.startButton->setEnabled(false);
}

void NetworkTable::onEnded(const std::string& reasonWord, void* data)
{
    static_cast<NetworkTable*>(data)->ended(reasonWord);
}

// The connection's own handler is running: the client is deleted from the
// loop afterwards, and the table goes back to the game alone there.
void NetworkTable::ended(const std::string& reasonWord)
{
    if (leaving)
        return;
    writeLog("Network: the table ended (" + escapedExcerpt(reasonWord) + ")");
    showInfoBox(&table, endingText(reasonWord), _("Play with others"));
    addLoopTimeout(0, onBackAlone, this);
}

void NetworkTable::onBackAlone(void* data)
{
    static_cast<NetworkTable*>(data)->backAlone();
}

void NetworkTable::backAlone()
{
    // Dropped first, so isActive() is already false while the changes below are shown.
    client.reset();
    SeatPlayer& computer = computerPlayer();
    // The mirrored seats never act, so real computer players must take them over before a new
    // match can run here.
    for (Seat seat = 1; seat < humanSeat; ++seat)
        table.game.setPlayer(seat, computer);
    mirror.setSeat(humanSeat);
    cardOffered = false;
    table.showChange(table.game.cancelMatch());
    table.startButton->setCaption(_("START"));
    table.startButton->setEnabled(true);
    table.continueButton->setEnabled(true);
    std::array<std::string, 4> names;
    for (Seat seat = 1; seat <= seatCount; ++seat)
        names[seat - 1] = _(computerNames[seat - 1]);
    // The empty array marks no seat as a person, which also narrows the labels to 50 again.
    showSeatNames(names, {});
}
