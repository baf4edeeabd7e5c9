/*
 * Checks the path, copy, signature, listing, byte-file, working-folder and settings helpers
 * against real files. Tests that touch the disk work in a TempDir, and those whose helpers use
 * relative names or write log.txt also enter it with ScopedChdir, so nothing lands in the folder
 * the tests were started from. Content is mostly planted and read back with writeWholeFile and
 * readWholeFile, so a fault in a helper cannot hide itself.
 */
#include "util/Files.h"
#include "util/ByteFile.h"
#include "util/Paths.h"
#include "util/Settings.h"
#include "util/WorkingFolders.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

static bool isDirectory(const std::string& path)
{
    // stat follows links, so a link to a folder counts as a folder too. A missing path makes stat
    // fail, and info is then not looked at.
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(FilesPaths, DirectoryAndFileName)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
    };
    // Backslashes come back as slashes, and the directory keeps its closing separator, so
    // directory plus name is a usable path again. A colon splits only where there is no slash:
    // "C:asso.bmp" is cut after the colon, while "a\\b/c:d" is cut at the last slash and keeps
    // "c:d" whole.
    const Case cases[] = {
        { "Data\\Carte\\asso.bmp", "Data/Carte/", "asso.bmp" },
        { "C:\\Giochi\\velmarino.ini", "C:/Giochi/", "velmarino.ini" },
        { "C:asso.bmp", "C:", "asso.bmp" },
        { "asso.bmp", "", "asso.bmp" },
        { "Data/asso.bmp", "Data/", "asso.bmp" },
        { "/tmp/x/", "/tmp/x/", "" },
        { "a\\b/c:d", "a/b/", "c:d" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
        EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
    }
}

TEST(FilesPaths, EnsureExtension)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* result;
    };
    // Only the case of the path is ignored: "CARTE.BMP" already ends in ".bmp", but "carte.bmp"
    // does not end in ".BMP". An empty path stays empty instead of turning into a file called
    // ".bmp".
    const Case cases[] = {
        { "carte", ".bmp", "carte.bmp" },
        { "carte.bmp", ".bmp", "carte.bmp" },
        { "CARTE.BMP", ".bmp", "CARTE.BMP" },
        { "carte.bmp", ".BMP", "carte.bmp.BMP" }, // the extension is compared as given
        { ".bmp", ".bmp", ".bmp.bmp" }, // a path no longer than the extension
        { "x", ".bmp", "x.bmp" },
        { "", ".bmp", "" },
        { "carte", "", "carte" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ensureExtension(c.path, c.extension), c.result) << c.path << " " << c.extension;
}

TEST(FilesContent, SizeAndCopy)
{
    TempDir dir;
    // The length has to be given, because the text holds a NUL at which the string would otherwise
    // end. The line ends, 0x1A and 0xFF would show any text translation on the way.
    const std::string bytes("a\0b\r\n\x1A\xFF\n", 8);
    writeWholeFile(dir.file("source"), bytes);
    EXPECT_EQ(fileSize(dir.file("source")), 8);
    // A size of 0 therefore does not prove that the file exists.
    EXPECT_EQ(fileSize(dir.file("missing")), 0);

    // These 27 bytes are longer than the 8 copied over them, so a target that was not cut first
    // would keep 19 old bytes at its end.
    writeWholeFile(dir.file("target"), "an older and longer content");
    EXPECT_TRUE(copyFile(dir.file("source"), dir.file("target")));
    EXPECT_EQ(readWholeFile(dir.file("target")), bytes);

    EXPECT_TRUE(copyFile(dir.file("source"), dir.file("new")));
    EXPECT_EQ(readWholeFile(dir.file("new")), bytes);
}

TEST(FilesContent, FailedCopies)
{
    TempDir dir;
    writeWholeFile(dir.file("empty"), "");
    writeWholeFile(dir.file("source"), "content");
    writeWholeFile(dir.file("target"), "keep me");

    // Nothing to copy: false, and the target keeps what it had.
    EXPECT_FALSE(copyFile(dir.file("empty"), dir.file("target")));
    EXPECT_FALSE(copyFile(dir.file("missing"), dir.file("target")));
    EXPECT_FALSE(copyFile(dir.path(), dir.file("target")));
    // One look after the three failures is enough: opening the target for writing before the
    // source proved to have bytes would have emptied it.
    EXPECT_EQ(readWholeFile(dir.file("target")), "keep me");

    EXPECT_FALSE(copyFile(dir.file("source"), dir.file("no/such/folder/target")));
    // /dev/full accepts the buffered write and refuses the bytes at close.
    EXPECT_FALSE(copyFile(dir.file("source"), "/dev/full"));
}

TEST(FilesContent, Signature)
{
    TempDir dir;
    writeWholeFile(dir.file("abc"), "ABC");
    // Sixteen bytes are printed as 32 upper-case hex digits. "ABC" fills the first three with 41,
    // 42 and 43, and positions the file does not reach stay 00.
    EXPECT_EQ(fileSignature(dir.file("abc")), "41424300000000000000000000000000");

    // Byte 16 folds onto byte 0.
    writeWholeFile(dir.file("wrap"), std::string(16, '\x01') + "\xFF");
    // Folding is an exclusive or: 0x01 ^ 0xFF = 0xFE at position 0, while the other fifteen
    // positions met a single 0x01.
    EXPECT_EQ(fileSignature(dir.file("wrap")), "FE010101010101010101010101010101");

    // 10241 bytes: the last one lies in the second read block and lands on position 0.
    writeWholeFile(dir.file("blocks"), std::string(10241, '\x55'));
    // The first 10240 bytes give each position 0x55 640 times, which cancels to 00, and the last
    // byte leaves 55 at position 0.
    EXPECT_EQ(fileSignature(dir.file("blocks")), "55000000000000000000000000000000");
    writeWholeFile(dir.file("even"), std::string(10256, '\xAA'));
    // 10256 bytes are 641 rounds of 16. An odd number of equal bytes leaves 0xAA everywhere, hence
    // 32 letters A.
    EXPECT_EQ(fileSignature(dir.file("even")), std::string(32, 'A'));

    // A missing file and an empty one give the same zeros, so the signature cannot tell them
    // apart.
    EXPECT_EQ(fileSignature(dir.file("missing")), std::string(32, '0'));
    writeWholeFile(dir.file("empty"), "");
    EXPECT_EQ(fileSignature(dir.file("empty")), std::string(32, '0'));
}

TEST(FilesListing, RegularFilesOnly)
{
    TempDir dir;
    writeWholeFile(dir.file("one.txt"), "1");
    writeWholeFile(dir.file("two.bmp"), "2");
    ASSERT_TRUE(makeDirectory(dir.file("folder")));
    // The link leads to a regular file and is still left out below: the listing judges the entry
    // itself, not what it points to.
    ASSERT_EQ(symlink("one.txt", dir.file("link").c_str()), 0);

    std::vector<std::string> names = listFiles(dir.path());
    // Folders are read in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "one.txt", "two.bmp" }));
    EXPECT_TRUE(listFiles(dir.file("folder")).empty());
}

TEST(FilesListing, MissingDirectoryIsLogged)
{
    TempDir dir;
    ScopedChdir inside(dir.path());
    StdoutCapture out;
    EXPECT_TRUE(listFiles("Nessuna").empty());
    EXPECT_TRUE(listFiles("").empty());
    // The name as passed stands before the message, which is why the line for the empty name
    // begins with a blank.
    EXPECT_EQ(out.take(), "Nessuna accesso negato!\n accesso negato!\n");
    EXPECT_EQ(readWholeFile("log.txt"), "Nessuna accesso negato!\n accesso negato!\n");
}

TEST(FilesByteFile, ReadsAndWritesAtPositions)
{
    TempDir dir;
    ByteFile file;
    EXPECT_TRUE(file.isClosed());
    ASSERT_TRUE(file.open(dir.file("data"), false, true, false));
    EXPECT_TRUE(file.write(0, "hello", 5));
    // Without a position the write goes on where the last one ended, filling bytes 5 to 10. The
    // next write then changes byte 0 alone.
    EXPECT_TRUE(file.write(" world", 6));
    EXPECT_TRUE(file.write(0, "J", 1));

    char buffer[32] = {};
    EXPECT_EQ(file.read(6, buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    // The read took exactly the five bytes that were left. The end is noticed only when a read
    // asks for more than there is, as the next one does with 32.
    EXPECT_FALSE(file.atEnd());
    EXPECT_EQ(file.read(0, buffer, sizeof buffer), 11u);
    EXPECT_EQ(std::string(buffer, 11), "Jello world");
    EXPECT_TRUE(file.atEnd());
    // A short count at the end of the file, 11 of 32 here, is not a failure.
    EXPECT_FALSE(file.hasFailed());
    // Writing after reading up to the end carries on at the end.
    EXPECT_TRUE(file.write("!", 1));
    file.close();
    EXPECT_TRUE(file.isClosed());
    EXPECT_FALSE(file.hasFailed());
    EXPECT_EQ(readWholeFile(dir.file("data")), "Jello world!");

    EXPECT_EQ(file.read(0, buffer, 4), 0u);
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.write(0, "x", 1));
}

TEST(FilesByteFile, OpenModes)
{
    TempDir dir;
    writeWholeFile(dir.file("data"), "abc");

    ByteFile reader;
    ASSERT_TRUE(reader.openForReading(dir.file("data")));
    EXPECT_FALSE(reader.write(0, "x", 1));
    EXPECT_TRUE(reader.hasFailed());
    reader.close();

    ByteFile appender;
    ASSERT_TRUE(appender.open(dir.file("data"), false, false, true));
    EXPECT_TRUE(appender.write(0, "d", 1)); // appending ignores the position
    appender.close();
    EXPECT_EQ(readWholeFile(dir.file("data")), "abcd");

    ByteFile updater;
    // With no flag set the file is changed in place: byte 1 of "abcd" is replaced and the rest
    // stays.
    ASSERT_TRUE(updater.open(dir.file("data"), false, false, false));
    EXPECT_TRUE(updater.write(1, "X", 1));
    updater.close();
    EXPECT_EQ(readWholeFile(dir.file("data")), "aXcd");

    ByteFile created;
    // Appending creates a file that is not there, whereas opening with no flag set fails, as shown
    // next.
    EXPECT_TRUE(created.open(dir.file("fresh"), false, false, true));
    created.close();
    EXPECT_TRUE(fileExists(dir.file("fresh")));

    ByteFile missing;
    EXPECT_FALSE(missing.open(dir.file("absent"), false, false, false));
    EXPECT_TRUE(missing.hasFailed());
    EXPECT_TRUE(missing.wasNotOpened());
    EXPECT_TRUE(missing.isClosed());
    // A file that failed to open is not at its end either, so a loop that runs until atEnd must
    // look for failure as well.
    EXPECT_FALSE(missing.atEnd());
    char buffer[4];
    EXPECT_EQ(missing.read(0, buffer, 4), 0u);
    EXPECT_FALSE(fileExists(dir.file("absent")));

    // The same object can open another file afterwards.
    EXPECT_TRUE(missing.openForReading(dir.file("data")));
    // The file now holds "aXcd", so only two of the four bytes asked for lie behind position 2.
    EXPECT_EQ(missing.read(2, buffer, 4), 2u);
    EXPECT_EQ(std::string(buffer, 2), "cd");
}

TEST(FilesFolders, WorkingFoldersAreCreated)
{
    TempDir dir;
    // The folder names are relative, so the folders appear below whatever the working directory
    // is.
    ScopedChdir inside(dir.path());
    struct Case {
        std::string (*folder)();
        const char* name;
    };
    const Case cases[] = { { documentsFolder, "Documenti" }, { desktopFolder, "Desktop" },
        { downloadsFolder, "Download" }, { musicFolder, "Musica" }, { picturesFolder, "Immagini" },
        { programDataFolder, "ProgramData" } };
    for (const Case& c : cases) {
        EXPECT_EQ(c.folder(), c.name);
        EXPECT_TRUE(isDirectory(c.name)) << c.name;
        EXPECT_EQ(c.folder(), c.name); // a second call finds it
    }
}

TEST(FilesSettings, StoreAndReadBack)
{
    TempDir dir;
    ScopedChdir inside(dir.path());
    // Asking for the path already creates the folders above the value, but not the value's own
    // file.
    EXPECT_EQ(settingsPath("Ditta", "Velmarino", "volume"), "Settings/Ditta/Velmarino/volume");
    EXPECT_TRUE(isDirectory("Settings/Ditta/Velmarino"));
    EXPECT_FALSE(fileExists("Settings/Ditta/Velmarino/volume"));

    EXPECT_EQ(readSetting("Ditta", "Velmarino", "volume"), "");
    EXPECT_TRUE(writeSetting("Ditta", "Velmarino", "volume", "a first and longer value"));
    // The shorter value must replace the file whole, or the tail of the first one would be read
    // back.
    EXPECT_TRUE(writeSetting("Ditta", "Velmarino", "volume", "7"));
    // The file ends its line with "\n" alone, but the value is handed back with "\r\n", which
    // callers have to allow for when they compare or convert it.
    EXPECT_EQ(readSetting("Ditta", "Velmarino", "volume"), "7\r\n");
    EXPECT_EQ(readWholeFile("Settings/Ditta/Velmarino/volume"), "7\n");

    EXPECT_TRUE(writeSetting("Ditta", "Altro", "volume", "3"));
    EXPECT_EQ(readSetting("Ditta", "Velmarino", "volume"), "7\r\n");
    EXPECT_EQ(readSetting("Ditta", "Altro", "volume"), "3\r\n");
}

TEST(FilesSettings, UnwritableStore)
{
    TempDir dir;
    ScopedChdir inside(dir.path());
    // A plain file where the folder belongs: nothing below it can be created.
    writeWholeFile("Settings", "not a folder");
    EXPECT_FALSE(writeSetting("Ditta", "Velmarino", "volume", "7"));
    // An unreachable store reads like a setting that was never written.
    EXPECT_EQ(readSetting("Ditta", "Velmarino", "volume"), "");
}
