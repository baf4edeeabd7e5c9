/*
 * With no X server to reach, checks that a failed connection is reported on standard output and in
 * log.txt, and still answers with fallback screen measures.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "toolkit/DisplayConnection.h"
#include "util/TextFile.h"

#include <cstdlib>

// Runs with DISPLAY removed from the environment.
TEST(DisplayConnection, WithoutAServerReportsTheFailure)
{
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    TempDir dir;
    // log.txt is opened by a relative path, so the directory has to change before the connection
    // is constructed; the capture must be running by then too.
    ScopedChdir inDir(dir.path());
    StdoutCapture output;
    DisplayConnection connection("no server");
    std::string printed = output.take();

    EXPECT_TRUE(connection.hasFailed());
    EXPECT_EQ(connection.getDisplay(), nullptr);
    EXPECT_EQ(connection.getScreenWidth(), 800);
    EXPECT_EQ(connection.getScreenHeight(), 600);
    EXPECT_EQ(connection.getDepth(), 8);
    EXPECT_FALSE(connection.close());
    EXPECT_EQ(printed, "XOpenDisplay(0) failed.\n");
    EXPECT_EQ(
        TextFile("log.txt").readLines(), std::vector<std::string> { "XOpenDisplay(0) failed." });
    EXPECT_EQ(queryPointer(), Point {});
}
