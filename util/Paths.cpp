/*
 * Wraps POSIX file calls so that callers get a plain bool, and builds folder paths.
 */
#include "Paths.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

bool fileExists(const std::string& path)
{
    // access follows links, so a link whose target is missing counts as absent here, though
    // isFileOrLink accepts it.
    return access(path.c_str(), F_OK) == 0;
}

bool isFileOrLink(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0
        && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode));
}

bool removeFile(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

bool makeDirectory(const std::string& path)
{
    if (fileExists(path))
        return true;
    return mkdir(path.c_str(), 0777) == 0;
}

std::string withTrailingSlash(const std::string& path)
{
    // An empty path means the working directory; adding "/" would turn it into the root.
    if (path.empty())
        return path;
    char last = path.back();
    if (last == '/' || last == ':' || last == '\\')
        return path;
    return path + "/";
}

std::string dataFolder()
{
    const std::string folder = "Data";
    if (!fileExists(folder))
        makeDirectory(folder);
    return folder;
}
