#include "Files.h"

#include "Strings.h"

std::string directoryOf(const std::string& path)
{
    std::string copy = replaceChar(path, '\\', '/');
    size_t slash = copy.rfind('/');
    if (slash != std::string::npos)
        return copy.substr(0, slash + 1);
    size_t colon = copy.rfind(':');
    if (colon != std::string::npos)
        return copy.substr(0, colon + 1);
    return "";
}

std::string fileNameOf(const std::string& path)
{
    std::string directory = directoryOf(path);
    if (directory.empty())
        return path;
    return path.substr(directory.size());
}
