// The "Play with others" dialog as the table uses it: F3 and the Options
// dialog's "Play with others..." open it with the defaults of the command
// line, its OK with Host opens the table for others (a client in this
// process joins it over loopback), it then lists who sits where, and entries
// that do not fit are told in a message box and start nothing.
#include <gtest/gtest.h>

// Before the X headers, whose None is a macro.
#include "net/TableClient.h"

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/OptionBox.h"
#include "controls/TextBoxCustom.h"
#include "dialogs/FormMsgBox.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormPlayWithOthers.h"
#include "table/NetworkTable.h"
#include "toolkit/EventLoop.h"
#include "util/InputWatch.h"

#include <X11/keysym.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TablePlayWithOthersTest = TableTest;

// A loopback port nothing listens on at the moment.
int freeLoopbackPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0, left by the zeroed address, makes the kernel pick a free port, and
    // getsockname reads back which one. If either call fails the result stays 0, which the caller
    // rejects with its check for a port above 0.
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // The port has to be released before it is handed on, because the host opened later listens on
    // that same number.
    close(fd);
    return port;
}

// What the client's handlers have recorded. The test passes its address as the handlers' data and
// declares it before the client, so it is destroyed after it.
struct Joined {
    int welcomes = 0;
    std::string ended;
};

void joinedReceived(const Message& message, void* data)
{
    if (message.type == MessageType::Welcome)
        ++static_cast<Joined*>(data)->welcomes;
}

void joinedEnded(const std::string& why, void* data)
{
    static_cast<Joined*>(data)->ended = why;
}

// Null when no message box has been set or the current one is of another class. A closed box may
// still be returned, so callers check isCreated where that matters.
FormMsgBox* openBox()
{
    return dynamic_cast<FormMsgBox*>(currentMessageBox);
}

TEST_F(TablePlayWithOthersTest, F3AndTheOptionsButtonOpenTheDialogWithTheDefaults)
{
    pressKey(table, XK_F3);
    pump();
    FormPlayWithOthers* dialog = table->getPlayForm();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(isViewable(dialog));
    EXPECT_EQ(table->getModalChild(), dialog);
    // The dialog opens on Host, where the address is a port alone. The defaults already fit the
    // checks that OK makes, so Return works at once.
    EXPECT_EQ(dialog->getAddressBox()->getCaption(), "47474");
    EXPECT_EQ(dialog->getCodeBox()->getCaption().size(), 6u);
    const std::string name = dialog->getNameBox()->getCaption();
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 16u);
    pressKey(dialog, XK_Escape);
    pump();
    EXPECT_FALSE(dialog->isCreated());
    EXPECT_TRUE(table->isEnabled());
    EXPECT_EQ(table->getNetwork(), nullptr) << "Cancel starts nothing";

    clickElement(table, table->getOptionsButton());
    FormOptions* options = table->getOptionsForm();
    ASSERT_NE(options, nullptr);
    pump();
    clickElement(options, options->getPlayButton());
    pump();
    // Fetched again because the first dialog was closed. The table has one modal child, so Options
    // must be gone once this dialog is up.
    dialog = table->getPlayForm();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isCreated());
    EXPECT_FALSE(options->isCreated());
    EXPECT_EQ(table->getModalChild(), dialog);
    pressKey(dialog, XK_Escape);
    pump();
}

TEST_F(TablePlayWithOthersTest, OkWithHostOpensTheTableThatAClientJoins)
{
    const int port = freeLoopbackPort();
    ASSERT_GT(port, 0);
    pressKey(table, XK_F3);
    pump();
    FormPlayWithOthers* dialog = table->getPlayForm();
    ASSERT_NE(dialog, nullptr);
    dialog->getNameBox()->setCaption("Ada");
    dialog->getAddressBox()->setCaption(std::to_string(port));
    // Read before OK closes the dialog: the host must use this very code, and the client needs it
    // to join.
    const std::string code = dialog->getCodeBox()->getCaption();
    pressKey(dialog, XK_Return);
    pump();
    EXPECT_TRUE(openBox() == nullptr || !openBox()->isCreated());
    NetworkTable* network = table->getNetwork();
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(network->isHost());
    EXPECT_EQ(network->port(), port);
    EXPECT_EQ(network->code(), code);
    EXPECT_EQ(network->playerName(), "Ada");

    Joined joined;
    ClientHandlers handlers;
    handlers.received = joinedReceived;
    handlers.ended = joinedEnded;
    handlers.data = &joined;
    TableClient client(handlers);
    std::string failure;
    ASSERT_TRUE(client.connect("127.0.0.1", port, code, "Bea", failure)) << failure;
    // Host and client share this thread, so both ends advance only while the watches run. The wait
    // ends at the first Welcome, at an ended connection or after 3 seconds.
    const long long end = monotonicMilliseconds() + 3000;
    while (monotonicMilliseconds() < end && joined.welcomes == 0 && joined.ended.empty())
        runInputWatchesOnce(10);
    runInputWatchesOnce(10);
    pump();
    EXPECT_EQ(joined.welcomes, 1);
    EXPECT_EQ(joined.ended, "");
    EXPECT_EQ(client.seat(), 1);

    pressKey(table, XK_F3);
    pump();
    dialog = table->getPlayForm();
    ASSERT_NE(dialog, nullptr);
    // Cells are numbered from 0 and seats from 1: the client in seat 1 is in cell 0, and the host
    // in seat 4 is in cell 3.
    EXPECT_EQ(dialog->getPlayerCell(0)->getCaption(), "Bea");
    EXPECT_EQ(dialog->getPlayerCell(1)->getCaption(), "PC 2 (computer)");
    EXPECT_EQ(dialog->getPlayerCell(3)->getCaption(), "Ada (you)");
    pressKey(dialog, XK_Escape);
    pump();
}

// Each entry that does not fit is told and starts nothing.
TEST_F(TablePlayWithOthersTest, EntriesThatDoNotFitAreToldAndStartNothing)
{
    struct Case {
        bool join;
        const char* name;
        const char* address;
        const char* code;
        const char* told;
    };
    // Each case spoils one entry and leaves the others fitting, so the message told can only come
    // from that entry: 70000 exceeds 65535, and KM4 has 3 characters where 6 are needed.
    const Case cases[] = {
        { false, "", "47474", "KMN479", "Your name needs 1 to 16 printable characters." },
        { false, "Ada", "70000", "KMN479", "The port needs to be a number from 1 to 65535." },
        { false, "Ada", "47474", "KM4", "The table code needs at least 6 letters or digits." },
        { true, "Ada", "", "KMN479",
            "The address needs to be HOST or HOST:PORT (a port from 1 to 65535)." },
        { true, "Ada", "127.0.0.1:1", "", "Enter the code the host reads out." },
    };
    for (const Case& fault : cases) {
        pressKey(table, XK_F3);
        pump();
        FormPlayWithOthers* dialog = table->getPlayForm();
        ASSERT_NE(dialog, nullptr);
        // The way is set first and its handler called by hand, so anything wayChanged puts into
        // the boxes is overwritten by the entries of the case.
        dialog->getWayGroup()->setSelectedIndex(fault.join ? 1 : 0);
        dialog->wayChanged();
        dialog->getNameBox()->setCaption(fault.name);
        dialog->getAddressBox()->setCaption(fault.address);
        dialog->getCodeBox()->setCaption(fault.code);
        pressKey(dialog, XK_Return);
        pump();
        FormMsgBox* box = openBox();
        ASSERT_NE(box, nullptr) << fault.told;
        EXPECT_EQ(box->getMessageText(), fault.told);
        EXPECT_EQ(box->getTitle(), "Play with others");
        EXPECT_EQ(table->getNetwork(), nullptr) << fault.told;
        // The box has to be closed and the table enabled again, or the F3 of the next case would
        // not reach the table.
        clickElement(box, box->getConfirmButton());
        pump();
        EXPECT_FALSE(box->isCreated());
        EXPECT_TRUE(table->isEnabled());
    }
}

} // namespace
