#include "RankingFile.h"

#include "util/Paths.h"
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

std::vector<std::string> RankingFile::load()
{
    failed = false;
    const std::string folder = rankingFolder(folderName);
    if (folder.empty()) {
        failed = true;
        return {};
    }
    const std::string path = folder + rankingFileName;
    if (!fileExists(path))
        return {};
    TextFile file(path);
    std::vector<std::string> lines = file.readLines();
    // A file that exists but cannot be opened counts as no ranking yet.
    failed = file.hasFailed() && !file.wasNotOpened();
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
        failed = true;
        return false;
    }
    TextFile file(folder + rankingFileName);
    const bool written = file.writeLines(lines);
    return written && !failed;
}

bool RankingFile::addScore(long score, const std::string& name)
{
    std::vector<std::string> lines = load();
    if (failed)
        return false;
    lines.push_back(rankingLine(score, name));
    save(lines);
    return !failed;
}
