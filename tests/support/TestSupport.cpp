/*
 * Changes process-wide state in constructors and puts it back in destructors, with whole-file
 * reading and writing beside it. Guards of the same state must end in the reverse order of their
 * making, as nested scopes do, or an older value is restored too early.
 */
#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <unistd.h>

TempDir::TempDir()
{
    char pattern[] = "/tmp/velmarino-test-XXXXXX";
    char* made = mkdtemp(pattern);
    // The fallback is the shared folder itself, which the destructor must not delete.
    dir = made ? made : "/tmp";
}

static int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    // Make read-only folders writable again so their contents can go.
    chmod(path, 0700);
    return std::remove(path);
}

TempDir::~TempDir()
{
    if (dir != "/tmp") {
        // The walk removes entries before it reaches this folder, so it must be writable
        // beforehand.
        chmod(dir.c_str(), 0700);
        nftw(dir.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

ScopedChdir::ScopedChdir(const std::string& path)
{
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer))
        previous = buffer;
    if (chdir(path.c_str()) != 0)
        std::perror("chdir");
}

ScopedChdir::~ScopedChdir()
{
    if (!previous.empty() && chdir(previous.c_str()) != 0)
        std::perror("chdir");
}

EnvGuard::EnvGuard(const char* name, const char* value)
    : name(name)
{
    if (const char* old = std::getenv(name)) {
        // Tells a variable that was unset from one set to an empty value.
        hadValue = true;
        oldValue = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

EnvGuard::~EnvGuard()
{
    if (hadValue)
        setenv(name.c_str(), oldValue.c_str(), 1);
    else
        unsetenv(name.c_str());
}

StdoutCapture::StdoutCapture()
{
    char pattern[] = "/tmp/velmarino-stdout-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0)
        return;
    tempPath = pattern;
    // Text buffered earlier would otherwise land in the capture file.
    std::fflush(stdout);
    savedFd = dup(1);
    dup2(fd, 1);
    close(fd);
    active = true;
}

std::string StdoutCapture::take()
{
    if (!active)
        return "";
    // Must come before descriptor 1 is switched back, or the buffered text would miss the file.
    std::fflush(stdout);
    dup2(savedFd, 1);
    close(savedFd);
    active = false;
    std::string text = readWholeFile(tempPath);
    std::remove(tempPath.c_str());
    return text;
}

StdoutCapture::~StdoutCapture()
{
    take();
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeWholeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}
