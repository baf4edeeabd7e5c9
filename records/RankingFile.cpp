#include "RankingFile.h"

#include "util/FileLock.h"
#include "util/Paths.h"
#include "util/Settings.h"
#include "util/Strings.h"
#include "util/TextFile.h"

#include <algorithm>
#include <functional>

const char* const rankingFileName = "Classifica.txt";

std::string rankingFolder(const std::string& folderName)
{
    std::string path = withTrailingSlash(dataFolder()) + folderName;
    if (!fileExists(path) && !makeDirectory(path))
        return "";
    path = withTrailingSlash(path) + "Score";
    if (!fileExists(path) && !makeDirectory(path))
        return "";
    return withTrailingSlash(path);
}

std::string rankingLine(long score, const std::string& name)
{
    const size_t digits = 8;
    std::string text = formatInt(score, '0', digits);
    if (text.size() > digits)
        text.erase(0, text.size() - digits);
    return text + " " + name;
}

namespace {

// The lock of the program's records, in its settings folder.
std::string recordsLock(const std::string& folderName)
{
    return settingsLockPath("Velmarino", folderName);
}

} // namespace

void RankingFile::fail(const std::string& path, const std::string& why)
{
    failed = true;
    problem = { path, why };
}

std::vector<std::string> RankingFile::load()
{
    failed = false;
    problem = FileProblem();
    const std::string folder = rankingFolder(folderName);
    if (folder.empty()) {
        fail("Data/" + folderName + "/Score/", "the folder cannot be made");
        return {};
    }
    TextFile file(folder + rankingFileName);
    file.setSizeLimit(sizeLimit);
    std::vector<std::string> lines = file.readLines();
    // A missing file is an empty ranking; one that is there but cannot be
    // read as a ranking is left alone, never rewritten from nothing.
    if (file.hasFailed() && !file.wasNotOpened())
        fail(file.getPath(), file.getProblem());
    return lines;
}

bool RankingFile::save(std::vector<std::string> lines)
{
    // std::string compares its bytes as unsigned characters and a prefix as
    // the smaller text, which is the order the ranking is kept in.
    std::sort(lines.begin(), lines.end(), std::greater<std::string>());
    if (lines.size() > maxEntries)
        lines.resize(maxEntries);
    const std::string folder = rankingFolder(folderName);
    if (folder.empty()) {
        fail("Data/" + folderName + "/Score/", "the folder cannot be made");
        return false;
    }
    if (failed)
        return false;
    TextFile file(folder + rankingFileName);
    if (!file.writeLines(lines)) {
        fail(file.getPath(), "not written (" + file.getProblem() + ")");
        return false;
    }
    return true;
}

bool RankingFile::addScore(long score, const std::string& name)
{
    FileLock lock(recordsLock(folderName));
    std::vector<std::string> lines = load();
    if (failed)
        return false;
    lines.push_back(rankingLine(score, name));
    return save(lines);
}

bool RankingFile::clear()
{
    FileLock lock(recordsLock(folderName));
    // The player asked for it: even a damaged file of ours is emptied (a link
    // or anything not a regular file of ours is still refused).
    failed = false;
    problem = FileProblem();
    return save({});
}
