// The ranking file's load on arbitrary file contents, followed by a save of
// what was loaded: the saved file loads again as the ten greatest lines in
// descending order, and adding a score keeps at most ten entries.
#include "FuzzSupport.h"
#include "records/RankingFile.h"

#include <algorithm>
#include <functional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterScratchDirectory();
    RankingFile ranking("fuzz");
    writeInputFile(rankingFolder("fuzz") + rankingFileName, data, size);
    std::vector<std::string> lines = ranking.load();
    require(!ranking.hasFailed(), "an existing ranking loads");

    require(ranking.save(lines), "the ranking saves");
    std::sort(lines.begin(), lines.end(), std::greater<std::string>());
    if (lines.size() > RankingFile::maxEntries)
        lines.resize(RankingFile::maxEntries);
    require(ranking.load() == lines, "the saved ranking loads as its ten greatest lines");

    long score = size > 0 ? long(data[0]) * 1000003L : -1;
    require(ranking.addScore(score, "Fuzz"), "a score is added");
    require(ranking.load().size() <= RankingFile::maxEntries, "at most ten entries stay");
    return 0;
}
