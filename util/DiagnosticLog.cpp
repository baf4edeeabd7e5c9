#include "DiagnosticLog.h"

#include "util/Paths.h"
#include "util/TextFile.h"

#include <cstdio>

const char* const logFileName = "log.txt";

void writeLog(const std::string& message)
{
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);

    TextFile file(logFileName);
    const std::vector<std::string> lines { message };
    if (fileExists(logFileName))
        file.appendLines(lines);
    else
        file.writeLines(lines);
}

void writeLog(const char* message)
{
    writeLog(std::string(message ? message : ""));
}
