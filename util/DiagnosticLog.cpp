#include "DiagnosticLog.h"

#include "util/TextFile.h"

#include <cstdio>

const char* const logFileName = "log.txt";

void writeLog(const std::string& message)
{
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);

    // Appending creates a missing log; the log is never written through a
    // link or into anything but a regular file of this user.
    TextFile file(logFileName);
    file.appendLines({ message });
}

void writeLog(const char* message)
{
    writeLog(std::string(message ? message : ""));
}
