#include <gtest/gtest.h>

#include "TestSupport.h"
#include "XTestSupport.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/VisualList.h"
#include "util/Process.h"

#include <fcntl.h>
#include <string>

// The first connection of the process becomes the program-wide default and
// must outlive every use of it, so it is kept for the whole test run.
static DisplayConnection& firstConnection()
{
    static DisplayConnection* first = new DisplayConnection("Velmarino test");
    return *first;
}

TEST(DisplayConnection, OpensTheServerOfTheEnvironment)
{
    ASSERT_TRUE(requireXServer());
    DisplayConnection& connection = firstConnection();
    EXPECT_EQ(defaultConnection, &connection);
    ASSERT_FALSE(connection.hasFailed());
    Display* display = connection.getDisplay();
    ASSERT_NE(display, nullptr);
    int screen = DefaultScreen(display);
    EXPECT_EQ(connection.getScreen(), screen);
    EXPECT_EQ(connection.getScreenWidth(), DisplayWidth(display, screen));
    EXPECT_EQ(connection.getScreenHeight(), DisplayHeight(display, screen));
    EXPECT_EQ(connection.getDepth(), 24);
    ASSERT_NE(connection.getVisuals(), nullptr);
    ASSERT_GT(connection.getVisualCount(), 0);
    const VisualList& visuals = *connection.getVisuals();
    for (int i = 0; i < connection.getVisualCount(); ++i) {
        EXPECT_EQ(visuals[i].depth, 24);
        EXPECT_EQ(visuals[i].screen, screen);
    }
    EXPECT_STREQ(connection.getTitle(), "Velmarino test");
}

TEST(DisplayConnection, CloseTwiceAndTheFirstStaysDefault)
{
    ASSERT_TRUE(requireXServer());
    DisplayConnection& first = firstConnection();
    DisplayConnection second("second");
    EXPECT_EQ(defaultConnection, &first);

    EXPECT_TRUE(second.close());
    EXPECT_EQ(second.getDisplay(), nullptr);
    EXPECT_EQ(second.getVisuals(), nullptr);
    EXPECT_FALSE(second.close());
}

TEST(DisplayConnection, ScreenSizeAndPointerThroughTheDefault)
{
    ASSERT_TRUE(requireXServer());
    DisplayConnection& connection = firstConnection();
    EXPECT_EQ(defaultScreenWidth(), connection.getScreenWidth());
    EXPECT_EQ(defaultScreenHeight(), connection.getScreenHeight());

    Display* display = connection.getDisplay();
    Window root = RootWindow(display, connection.getScreen());
    XWarpPointer(display, None, root, 0, 0, 0, 0, 123, 45);
    XSync(display, False);
    Point pointer = queryPointer();
    EXPECT_EQ(pointer.x, 123);
    EXPECT_EQ(pointer.y, 45);
    EXPECT_EQ(Point::unpack(pointer.packed()), pointer);
    EXPECT_EQ(pointer.packed(), 123u | (45ull << 32));
}

// The entry point closes its connection before destroying it; a connection
// destroyed without close must still release its visual list (the sanitizer
// build reports it otherwise) and its display.
TEST(DisplayConnection, DestroyedWithoutCloseReleasesEverything)
{
    ASSERT_TRUE(requireXServer());
    firstConnection();
    for (int i = 0; i < 3; ++i) {
        auto* connection = new DisplayConnection("unclosed");
        ASSERT_NE(connection->getVisuals(), nullptr);
        delete connection;
    }
}

// A program the game starts (a sound, a browser) must not inherit the X
// connection, or the server would keep the game's client after the game.
TEST(DisplayConnection, AProgramStartedFromTheGameDoesNotHoldTheConnection)
{
    ASSERT_TRUE(requireXServer());
    DisplayConnection& connection = firstConnection();
    ASSERT_FALSE(connection.hasFailed());
    int fd = ConnectionNumber(connection.getDisplay());
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    TempDir dir;
    std::string report = dir.file("fd.txt");
    std::string n = std::to_string(fd);
    int pid = startChild({ "/bin/sh", "-c",
        "if [ -e /proc/$$/fd/" + n + " ]; then echo held; else echo closed; fi > '" + report
            + "'" });
    ASSERT_GT(pid, 0);
    waitForChild(pid);
    EXPECT_EQ(readWholeFile(report), "closed\n");
}
