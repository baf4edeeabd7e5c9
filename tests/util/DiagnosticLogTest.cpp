#include "util/DiagnosticLog.h"
#include "util/Paths.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Each test writes "log.txt" in a fresh temporary working directory.
class DiagnosticLog : public ::testing::Test {
protected:
    TempDir dir;
    ScopedChdir inside { dir.path() };
};

TEST_F(DiagnosticLog, LinesGoToStandardOutputAndTheFile)
{
    struct Case {
        const char* name;
        std::string message;
    };
    const Case cases[] = {
        { "plain", "XOpenDisplay(0) failed." },
        { "empty", "" },
        { "inner newline", "E' necessario\nimpostare il display" },
        { "long", std::string(300, 'x') },
        { "Latin-1 byte", "Luned\xEC" },
    };
    for (const Case& c : cases) {
        std::remove("log.txt");
        StdoutCapture out;
        writeLog(c.message);
        EXPECT_EQ(out.take(), c.message + "\n") << c.name;
        EXPECT_EQ(readWholeFile("log.txt"), c.message + "\n") << c.name;
    }
}

TEST_F(DiagnosticLog, LaterLinesAreAppendedInOrder)
{
    writeWholeFile("log.txt", "from before\n");
    StdoutCapture out;
    writeLog("WARNING one");
    writeLog(std::string("two"));
    const char* third = "three";
    writeLog(third);
    EXPECT_EQ(out.take(), "WARNING one\ntwo\nthree\n");
    EXPECT_EQ(readWholeFile("log.txt"), "from before\nWARNING one\ntwo\nthree\n");
}

TEST_F(DiagnosticLog, UnwritableLogStillReachesStandardOutput)
{
    // Root writes into read-only folders, so the file is made impossible to
    // open another way: a folder stands where "log.txt" should be.
    ASSERT_EQ(mkdir("log.txt", 0755), 0);
    StdoutCapture out;
    writeLog("Errore creazione Form ");
    writeLog("second");
    EXPECT_EQ(out.take(), "Errore creazione Form \nsecond\n");
}

TEST_F(DiagnosticLog, VanishedWorkingDirectory)
{
    // The working directory is removed while the program runs: no log file can
    // be created any more, and standard output still has every line.
    ASSERT_EQ(mkdir("gone", 0755), 0);
    ScopedChdir into("gone");
    ASSERT_EQ(rmdir("../gone"), 0);
    StdoutCapture out;
    writeLog("GetVisualInfo failed.");
    EXPECT_EQ(out.take(), "GetVisualInfo failed.\n");
    EXPECT_FALSE(fileExists("log.txt"));
}
