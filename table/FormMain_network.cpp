// Network play on the table: the NetworkTable that hosts or joins, and the
// "Play with others" dialog that starts it without the command line.
#include "FormMain.h"
#include "NetworkTable.h"

#include "dialogs/DialogSlot.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormPlayWithOthers.h"
#include "net/Message.h"
#include "net/TableClient.h"
#include "net/TableCode.h"
#include "util/Strings.h"
#include "util/Translation.h"

namespace {

// Takes digits alone, so a sign, a space or an empty text is refused, and port keeps its old value
// on every refusal.
bool readPort(const std::string& text, int& port)
{
    // Five digits are enough for 65535 and hold value to 99999 at most, so the sum below cannot
    // overflow an int; "00080" passes as 80.
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}

// The dialog's entries as the command line's options; "" when they fit, else
// what the player reads.
std::string optionsOfEntries(const PlayWithOthersEntries& entries, NetworkOptions& options)
{
    // The name and mode are stored before the later checks, so options may be half filled when a
    // message comes back; the caller must then drop it.
    if (!isAcceptableName(entries.name))
        return _("Your name needs 1 to 16 printable characters.");
    options.name = entries.name;
    if (!entries.join) {
        options.mode = NetworkOptions::Mode::Host;
        if (!readPort(entries.hostPort, options.port))
            return _("The port needs to be a number from 1 to 65535.");
        if (!isAcceptableTableCode(entries.hostCode))
            return _("The table code needs at least 6 letters or digits.");
        options.code = entries.hostCode;
        return "";
    }
    options.mode = NetworkOptions::Mode::Join;
    if (!splitHostAndPort(entries.joinAddress, options.port, options.joinHost, options.port)
        || options.joinHost.empty())
        return _("The address needs to be HOST or HOST:PORT (a port from 1 to 65535).");
    // A joiner's code is held here only to a length of 1 to 32, while the code a host chooses has
    // to pass isAcceptableTableCode.
    if (entries.joinCode.empty() || entries.joinCode.size() > 32)
        return _("Enter the code the host reads out.");
    options.code = entries.joinCode;
    return "";
}

} // namespace

bool FormMain::startNetwork(const NetworkOptions& networkOptions)
{
    // The member is set before start runs, so calls back into the form during start already find
    // it. A failed start resets it to null, which the other methods take as no network.
    network = std::make_unique<NetworkTable>(*this);
    if (network->start(networkOptions))
        return true;
    network.reset();
    return false;
}

bool FormMain::playsOnNetwork() const
{
    // Both tests are needed: the pointer is null before a start, and a NetworkTable that exists
    // can still report itself inactive.
    return network && network->isActive();
}

void FormMain::openPlayDialog()
{
    if (!isEnabled())
        return;
    PlayWithOthersEntries entries;
    entries.name = playsOnNetwork() ? network->playerName()
                                    : playerNameFor("", choices().lastPlayerName);
    // Only a host sees the code in use; a guest or a player at no network table gets a newly made
    // one.
    entries.hostCode = playsOnNetwork() && network->isHost() ? network->code() : makeTableCode();
    if (playsOnNetwork() && network->isHost())
        entries.hostPort = intToString(network->port());
    FormPlayWithOthers& dialog = replaceDialog(playDialog, this);
    dialog.setDisplay(getDisplay());
    dialog.setEntries(entries);
    if (playsOnNetwork())
        dialog.setPlayers(network->playerLines());
    dialog.show();
}

void FormMain::playAnswered(DialogAnswer answer)
{
    if (!playDialog || answer != DialogAnswer::Ok)
        return;
    const std::string title = _("Play with others");
    // This comes before startNetwork because that assigns a new NetworkTable over the one in play.
    if (playsOnNetwork()) {
        showInfoBox(this, _("You are already at a network table."), title);
        return;
    }
    if (game.matchInProgress) {
        showInfoBox(this, _("Finish or cancel the running match first."), title);
        return;
    }
    NetworkOptions options;
    const std::string fault = optionsOfEntries(playDialog->getEntries(), options);
    if (!fault.empty()) {
        showInfoBox(this, fault, title);
        return;
    }
    startNetwork(options);
}
