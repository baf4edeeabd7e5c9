/*
 * Gives a fuzz process one scratch directory as its working directory, so that inputs can be
 * written under short relative names. A failed set-up step, a failed write and a broken property
 * all end in abort(). The directory's path stays in a static string from its creation until the
 * exit handler deletes the tree.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <unistd.h>

static std::string scratchDirectory;

static int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    // A result other than 0 stops the nftw walk, so the first entry that cannot be removed ends
    // the clean-up.
    return std::remove(path);
}

// libFuzzer ends its runs with exit(), so the scratch directory goes then.
static void removeScratchDirectory()
{
    // FTW_DEPTH visits the contents before their folder, which must be empty to be removed;
    // FTW_PHYS keeps the walk from following links out of the tree.
    if (chdir("/") == 0)
        nftw(scratchDirectory.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void enterScratchDirectory()
{
    static bool entered = false;
    if (entered)
        return;
    char pattern[] = "/tmp/velmarino-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) {
        std::perror("scratch directory");
        std::abort();
    }
    scratchDirectory = pattern;
    std::atexit(removeScratchDirectory);
    entered = true;
}

void writeInputFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

void require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken property: %s\n", what);
    std::abort();
}
