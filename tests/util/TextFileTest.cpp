#include "util/TextFile.h"
#include "util/Paths.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using Lines = std::vector<std::string>;

TEST(TextFile, WritesAppendsAndReadsBack)
{
    TempDir dir;
    TextFile file(dir.file("lines.txt"));
    EXPECT_TRUE(file.appendLines({ "first" })); // appending creates a missing file
    EXPECT_TRUE(file.appendLines({ "second", "" }));
    EXPECT_EQ(readWholeFile(dir.file("lines.txt")), "first\nsecond\n\n");
    EXPECT_EQ(file.readLines(), (Lines { "first", "second", "" }));
    EXPECT_EQ(file.readText(), "first\r\nsecond\r\n\r\n");

    EXPECT_TRUE(file.writeLines({ "only" }));
    EXPECT_EQ(readWholeFile(dir.file("lines.txt")), "only\n");
    EXPECT_TRUE(file.writeLines({}));
    EXPECT_EQ(readWholeFile(dir.file("lines.txt")), "");
    EXPECT_TRUE(file.readLines().empty());
    EXPECT_FALSE(file.hasFailed());
    EXPECT_EQ(file.readText(), "");

    TextFile fromChars(dir.file("lines.txt").c_str());
    EXPECT_TRUE(fromChars.writeLines({ "x" }));
    EXPECT_EQ(file.readLines(), (Lines { "x" }));
}

TEST(TextFile, ReadsWhatOtherProgramsWrote)
{
    struct Case {
        const char* name;
        std::string content;
        Lines lines;
    };
    const std::string longest(255, 'a');
    const Case cases[] = {
        { "no final line feed", "one\ntwo", { "one", "two" } },
        { "carriage returns stay", "one\r\ntwo\r\n", { "one\r", "two\r" } },
        { "cut at byte 0", std::string("ab\0cd\nef\n", 9), { "ab", "ef" } },
        { "255 bytes fit", longest + "\nb\n", { longest, "b" } },
        { "256 bytes are one line", longest + "a\nb\n", { longest + "a", "b" } },
        { "300-byte first line", std::string(300, 'z') + "\nb\n", { std::string(300, 'z'), "b" } },
        { "long line after two", "a\nb\n" + std::string(300, 'z') + "\nc\n",
            { "a", "b", std::string(300, 'z'), "c" } },
        { "long last line without line feed", "a\n" + std::string(300, 'z'),
            { "a", std::string(300, 'z') } },
        { "a line of 100000 bytes", std::string(100000, 'q') + "\nend\n",
            { std::string(100000, 'q'), "end" } },
        { "empty file", "", {} },
        { "only a line feed", "\n", { "" } },
    };
    TempDir dir;
    for (const Case& c : cases) {
        writeWholeFile(dir.file("in.txt"), c.content);
        TextFile file(dir.file("in.txt"));
        EXPECT_EQ(file.readLines(), c.lines) << c.name;
        EXPECT_FALSE(file.hasFailed()) << c.name;
        EXPECT_FALSE(file.wasNotOpened()) << c.name;
    }
}

TEST(TextFile, MissingAndUnwritableFiles)
{
    TempDir dir;
    TextFile missing(dir.file("missing.txt"));
    EXPECT_TRUE(missing.readLines().empty());
    EXPECT_TRUE(missing.hasFailed());
    EXPECT_TRUE(missing.wasNotOpened());
    EXPECT_EQ(missing.readText(), "");
    EXPECT_FALSE(fileExists(dir.file("missing.txt")));

    // Root may write into read-only folders, so make the opens fail otherwise:
    // a folder that does not exist, and a folder where the file should be.
    ASSERT_TRUE(makeDirectory(dir.file("folder")));
    for (const std::string& path : { dir.file("no/such/file.txt"), dir.file("folder") }) {
        TextFile file(path);
        EXPECT_FALSE(file.writeLines({ "x" })) << path;
        EXPECT_TRUE(file.hasFailed());
        EXPECT_TRUE(file.wasNotOpened());
        EXPECT_FALSE(file.appendLines({ "x" })) << path;
        EXPECT_TRUE(file.wasNotOpened());
    }

    // A device is not a file of ours: nothing is written to it, in either mode.
    TextFile full("/dev/full");
    EXPECT_FALSE(full.appendLines({ "x" }));
    EXPECT_TRUE(full.wasNotOpened());
    EXPECT_FALSE(full.writeLines({ "x" }));
    EXPECT_TRUE(full.wasNotOpened());
    EXPECT_EQ(full.getProblem(), "is not a regular file");

    // A successful operation clears both flags again.
    TextFile later(dir.file("later.txt"));
    later.readLines();
    EXPECT_TRUE(later.wasNotOpened());
    EXPECT_TRUE(later.writeLines({ "x" }));
    EXPECT_FALSE(later.hasFailed());
    EXPECT_FALSE(later.wasNotOpened());
}

TEST(Paths, ExistenceRemovalAndFolders)
{
    TempDir dir;
    EXPECT_FALSE(fileExists(dir.file("a.txt")));
    writeWholeFile(dir.file("a.txt"), "a");
    EXPECT_TRUE(fileExists(dir.file("a.txt")));
    EXPECT_TRUE(fileExists(dir.path()));
    EXPECT_TRUE(removeFile(dir.file("a.txt")));
    EXPECT_FALSE(fileExists(dir.file("a.txt")));
    EXPECT_FALSE(removeFile(dir.file("a.txt")));

    EXPECT_TRUE(makeDirectory(dir.file("one")));
    EXPECT_TRUE(makeDirectory(dir.file("one"))); // already there
    EXPECT_FALSE(makeDirectory(dir.file("two/three")));
    EXPECT_FALSE(fileExists(dir.file("two")));

    ScopedChdir inside(dir.path());
    EXPECT_EQ(dataFolder(), "Data");
    struct stat info { };
    ASSERT_EQ(stat("Data", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(dataFolder(), "Data");
}

TEST(Paths, WithTrailingSlash)
{
    struct Case {
        const char* path;
        const char* result;
    };
    const Case cases[] = { { "", "" }, { "Data", "Data/" }, { "Data/", "Data/" }, { "C:", "C:" },
        { "C:\\Dati\\", "C:\\Dati\\" }, { "/", "/" } };
    for (const Case& c : cases)
        EXPECT_EQ(withTrailingSlash(c.path), c.result) << c.path;
}
