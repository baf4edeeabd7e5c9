#include "FileTroubleLog.h"

#include "DiagnosticLog.h"
#include "Strings.h"

#include <set>
#include <unistd.h>

namespace {

// Printable ASCII as it is, every other byte, the quote and the back slash
// as \xNN.
std::string escaped(const std::string& bytes, size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < count && i < bytes.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 0x0F];
        }
    }
    return text;
}

} // namespace

std::string fileExcerpt(const std::string& bytes, size_t shown)
{
    return "\"" + escaped(bytes, shown) + (bytes.size() > shown ? "...\"" : "\"") + " ("
        + intToString(static_cast<long>(bytes.size())) + (bytes.size() == 1 ? " byte)" : " bytes)");
}

bool logFileTroubleOnce(const std::string& path, const std::string& what)
{
    // Keyed by the absolute path: the same name in another working folder
    // is another file.
    static std::set<std::string> logged;
    std::string key = path;
    char folder[4096];
    if (!path.empty() && path[0] != '/' && ::getcwd(folder, sizeof folder))
        key = std::string(folder) + "/" + path;
    if (!logged.insert(key).second)
        return false;
    // The path is the program's own, but it is escaped all the same.
    writeLog("WARNING " + escaped(path, path.size()) + ": " + what);
    return true;
}

bool logFileTroubleOnce(const FileProblem& problem, const std::string& consequence)
{
    return logFileTroubleOnce(problem.path, problem.why + "; " + consequence);
}
