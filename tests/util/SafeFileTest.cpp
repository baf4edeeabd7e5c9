/*
 * Checks bounded reads, whole-file replacement, appending, the trouble log and lock files, on
 * ordinary files and on entries such as links, pipes and folders. The fixture puts one hostile
 * entry after another at the same target path, while HostileOutside tells whether anything beyond
 * the game folder has changed. Functions that fail give their reason in problem or in an enum
 * value, and the tests check that as well as what is left on disk.
 */
#include "util/FileLock.h"
#include "util/FileTroubleLog.h"
#include "util/SafeFile.h"

#include "HostileFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const size_t limit = 4096;

// Leaves out "." and "..", and returns a set so that the order of readdir does not matter. A
// folder that cannot be opened gives an empty set.
std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.insert(entry->d_name);
        closedir(dir);
    }
    return names;
}

// The paths are initialised in the order of declaration, so dir must come first and gameFolder
// before target.
struct HostileFiles : ::testing::Test {
    TempDir dir;
    std::string outsideFolder = dir.file("outside");
    std::string gameFolder = dir.file("game");
    std::string target = gameFolder + "/file";
    HostileOutside* outside = nullptr;

    void SetUp() override
    {
        mkdir(outsideFolder.c_str(), 0777);
        mkdir(gameFolder.c_str(), 0777);
        // Needs its folder to exist, so it is made here and not with the other members. TearDown
        // deletes it while dir still stands.
        outside = new HostileOutside(outsideFolder);
    }
    void TearDown() override { delete outside; }
};

} // namespace

// What each hostile entry reads as, and that neither reading nor a refused
// write touches anything outside.
TEST_F(HostileFiles, ReadsAreBoundedAndWritesNeverGoThroughWhatIsThere)
{
    struct Expect {
        Hostile kind;
        FileRead read;
        FileWrite write;
    };
    // The rows must stand in the order of hostileCases(), because the loop pairs the two tables by
    // index. What is not a regular file is refused both ways. A huge file is too large to read but
    // may be replaced, since that does not need its old content.
    const Expect expected[] = {
        { Hostile::LinkToFile, FileRead::NotRegular, FileWrite::Refused },
        { Hostile::LinkToOthersFile, FileRead::NotRegular, FileWrite::Refused },
        { Hostile::DanglingLink, FileRead::NotRegular, FileWrite::Refused },
        { Hostile::Fifo, FileRead::NotRegular, FileWrite::Refused },
        { Hostile::Directory, FileRead::NotRegular, FileWrite::Refused },
        { Hostile::LinkToDevZero, FileRead::NotRegular, FileWrite::Refused },
        { Hostile::Huge, FileRead::TooLarge, FileWrite::Written },
        { Hostile::Binary, FileRead::Read, FileWrite::Written },
        { Hostile::Empty, FileRead::Read, FileWrite::Written },
        { Hostile::Truncated, FileRead::Read, FileWrite::Written },
    };
    ASSERT_EQ(std::size(expected), hostileCases().size());
    for (size_t i = 0; i < hostileCases().size(); ++i) {
        const HostileCase& c = hostileCases()[i];
        std::string why;
        // An entry that cannot be made here is reported and skipped, and does not fail the test.
        if (!outside->make(c.kind, target, "12", why)) {
            std::printf("skipped \"%s\": %s\n", c.name, why.c_str());
            continue;
        }
        // Filled beforehand, so that a refused read that forgets to clear it is noticed.
        std::string content = "left over";
        EXPECT_EQ(readFileBounded(target, limit, content), expected[i].read) << c.name;
        EXPECT_LE(content.size(), limit) << c.name;
        if (expected[i].read != FileRead::Read) {
            EXPECT_EQ(content, "") << c.name;
        }

        std::string problem;
        EXPECT_EQ(writeFileAtomically(target, "new\n", problem), expected[i].write) << c.name;
        if (expected[i].write == FileWrite::Written) {
            EXPECT_EQ(readWholeFile(target), "new\n") << c.name;
        } else {
            EXPECT_NE(problem, "") << c.name;
            // lstat looks at the entry itself. stat would follow a link and report on its target,
            // or fail on a dangling one.
            struct stat status { };
            EXPECT_EQ(lstat(target.c_str(), &status), 0) << c.name << ": the entry was removed";
            EXPECT_FALSE(S_ISREG(status.st_mode)) << c.name << ": the entry was replaced";
        }
        // After a successful write the target is an ordinary file and takes the line; after a
        // refused one the hostile entry still stands and must be refused again.
        EXPECT_EQ(appendLineDurably(target, "more", problem), expected[i].write == FileWrite::Written)
            << c.name;
        std::string what;
        EXPECT_TRUE(outside->unchanged(what)) << c.name << ": " << what;
        // No temporary file may stay beside the target, whichever way the write went.
        EXPECT_EQ(namesIn(gameFolder), std::set<std::string> { "file" }) << c.name;
        removeAny(target);
    }
}

TEST(SafeFile, ReadsUpToTheLimitAndNoMore)
{
    TempDir dir;
    std::string content;
    EXPECT_EQ(readFileBounded(dir.file("missing"), limit, content), FileRead::Missing);
    // A missing folder on the way counts as a missing file, not as a different kind of failure.
    EXPECT_EQ(readFileBounded(dir.file("missing/below"), limit, content), FileRead::Missing);
    writeWholeFile(dir.file("exact"), std::string(limit, 'a'));
    EXPECT_EQ(readFileBounded(dir.file("exact"), limit, content), FileRead::Read);
    EXPECT_EQ(content, std::string(limit, 'a'));
    // 4096 bytes still fit and 4097 do not. Nothing is handed over then, not even the first 4096
    // bytes.
    writeWholeFile(dir.file("over"), std::string(limit + 1, 'a'));
    EXPECT_EQ(readFileBounded(dir.file("over"), limit, content), FileRead::TooLarge);
    EXPECT_EQ(content, "");
    writeWholeFile(dir.file("binary"), std::string("a\0b\xff", 4));
    EXPECT_EQ(readFileBounded(dir.file("binary"), limit, content), FileRead::Read);
    EXPECT_EQ(content, std::string("a\0b\xff", 4));
    EXPECT_EQ(describeFileRead(FileRead::TooLarge, limit), "holds more than 4096 bytes");
}

TEST(SafeFile, ReplacesWholeKeepsModesAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string path = dir.file("settings");
    std::string problem;
    // The mode of a new file depends on the umask, so it is fixed for the test: 0666 without 022
    // gives 0644. The old mask is put back below.
    const mode_t mask = umask(022);
    EXPECT_EQ(writeFileAtomically(path, "first\n", problem), FileWrite::Written);
    struct stat status { };
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    // Differs from what a new file would get, so the check after the second write shows that the
    // old mode was carried over.
    chmod(path.c_str(), 0600);
    EXPECT_EQ(writeFileAtomically(path, "second, longer\n", problem), FileWrite::Written);
    EXPECT_EQ(readWholeFile(path), "second, longer\n");
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    umask(mask);

    // A name left by a killed writer of the same process id does not stop
    // the next write, and goes with it.
    writeWholeFile(path + ".tmp" + std::to_string(getpid()), "stale");
    EXPECT_EQ(writeFileAtomically(path, "third\n", problem), FileWrite::Written);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string> { "settings" });

    // A file the player made read-only stays as it is, even for root.
    chmod(path.c_str(), 0444);
    // Root may open the file whatever its mode, and renaming over it asks only for rights on the
    // folder, so the refusal has to come from looking at the mode.
    EXPECT_EQ(writeFileAtomically(path, "fourth\n", problem), FileWrite::Refused);
    EXPECT_EQ(problem, "is read-only");
    EXPECT_EQ(readWholeFile(path), "third\n");

    // A missing folder is told apart from a refusal, and the reason is the system's own error
    // text.
    EXPECT_EQ(writeFileAtomically(dir.file("no/folder"), "x", problem), FileWrite::NotCreated);
    EXPECT_EQ(problem, "No such file or directory");
}

TEST(SafeFile, AppendsWholeLines)
{
    TempDir dir;
    const std::string path = dir.file("record");
    std::string problem;
    EXPECT_TRUE(appendLineDurably(path, "one", problem));
    EXPECT_TRUE(appendLineDurably(path, "two", problem));
    EXPECT_EQ(readWholeFile(path), "one\ntwo\n");
    // appendLineDurably adds the line end itself, while appendBytes writes just what it is given,
    // so the caller supplies the "\n".
    EXPECT_EQ(appendBytes(path, "three\n", problem), FileWrite::Written);
    EXPECT_EQ(readWholeFile(path), "one\ntwo\nthree\n");
    EXPECT_FALSE(appendLineDurably(dir.file("no/folder"), "x", problem));
}

TEST(FileTroubleLog, ExcerptsAreShortEscapedAndCounted)
{
    struct Case {
        std::string bytes;
        std::string excerpt;
    };
    // Control characters, quotes, backslashes and bytes above 0x7F become \xNN, which keeps an
    // excerpt on one line and inside its quotes. The count is of the original bytes: "1\r\n" shows
    // as nine characters but counts 3. Of 100 bytes the first 40 are shown, then dots.
    const Case cases[] = {
        { "strong", "\"strong\" (6 bytes)" },
        { "", "\"\" (0 bytes)" },
        { "1\r\n", "\"1\\x0D\\x0A\" (3 bytes)" },
        { "\x1b[2J\"\\", "\"\\x1B[2J\\x22\\x5C\" (6 bytes)" },
        { "Luned\xec", "\"Luned\\xEC\" (6 bytes)" },
        { std::string(100, 'a'), "\"" + std::string(40, 'a') + "...\" (100 bytes)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileExcerpt(c.bytes), c.excerpt);

    TempDir dir;
    ScopedChdir inside(dir.path());
    EXPECT_TRUE(logFileTroubleOnce("Settings/x", "is empty"));
    // The same path and text are logged once, and false tells that nothing was written. The next
    // path is a new one, and its control characters are escaped to keep the report on one line.
    EXPECT_FALSE(logFileTroubleOnce("Settings/x", "is empty"));
    EXPECT_TRUE(logFileTroubleOnce("Settings/\n\x1b", "is empty"));
    EXPECT_EQ(logLines(),
        (std::vector<std::string> {
            "WARNING Settings/x: is empty", "WARNING Settings/\\x0A\\x1B: is empty" }));
}

// Two processes add one to a counter file 100 times each under the lock: no
// addition is lost.
TEST(FileLock, ReadChangeWriteOfTwoProcessesLosesNothing)
{
    TempDir dir;
    const std::string counter = dir.file("counter");
    const std::string lock = dir.file(".lock");
    writeWholeFile(counter, "0");
    const int rounds = 100;
    pid_t children[2];
    // Both children are started before either is waited for, so that their rounds can overlap.
    for (pid_t& child : children) {
        child = fork();
        if (child == 0) {
            for (int i = 0; i < rounds; ++i) {
                // Held until the end of the round, so it covers the read, the addition and the
                // write. Otherwise both processes could read 7 and both write 8, and one addition
                // would be gone.
                FileLock held(lock);
                std::string text, problem;
                readFileBounded(counter, 64, text);
                writeFileAtomically(counter, std::to_string(std::stoi(text) + 1), problem);
            }
            // Without this the child would run on through the rest of the test and remove the
            // folder its sibling still uses. _exit also skips flushing output buffers copied from
            // the parent.
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(readWholeFile(counter), std::to_string(2 * rounds));
}

TEST(FileLock, ALockFileThatIsNotOursIsNotUsed)
{
    TempDir dir;
    ScopedChdir inside(dir.path());
    // The link's target does not exist. Creating the lock file through the link would make
    // "elsewhere", which the access check below would find.
    ASSERT_EQ(symlink("elsewhere", ".lock"), 0);
    FileLock viaLink(".lock");
    EXPECT_FALSE(viaLink.isHeld());
    EXPECT_NE(access("elsewhere", F_OK), 0);
    // A second try with the same name must not add a second line to the log.
    FileLock again(".lock");
    EXPECT_EQ(logLines().size(), 1u);

    // An ordinary name with no file behind it yet can be locked straight away.
    FileLock first("plain.lock");
    EXPECT_TRUE(first.isHeld());
}
