/*
 * Samples one process through /proc at the moment of the call and keeps no figures between calls.
 * It first settles whether the process runs, then gathers memory, descriptors and children one
 * after another, so the figures do not belong to a single instant.
 */
#include "ProcessWatch.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <string>

namespace {

// The state letter and the parent id of /proc/<pid>/stat. The command name in
// parentheses may hold blanks, so the fields are read after its last ')'.
bool readStat(const std::string& pid, char& state, long& parent)
{
    FILE* file = std::fopen(("/proc/" + pid + "/stat").c_str(), "r");
    if (!file)
        return false;
    char line[1024] = {};
    bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    // In a line such as 42 (a) b) S 7 the last parenthesis leads to S and 7, where the first would
    // lead to b.
    const char* end = read ? std::strrchr(line, ')') : nullptr;
    return end && std::sscanf(end + 1, " %c %ld", &state, &parent) == 2;
}

bool isNumber(const char* name)
{
    if (!*name)
        return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

} // namespace

ProcessWatch::ProcessWatch(pid_t watched)
    : pid(watched)
{
}

ProcessFigures ProcessWatch::read() const
{
    ProcessFigures figures;
    char state = 0;
    long parent = 0;
    // Signal 0 delivers nothing and only tests whether the process can be signalled. A zombie
    // passes that test, so its state letter has to rule it out.
    figures.alive = kill(pid, 0) == 0 && readStat(std::to_string(pid), state, parent)
        && state != 'Z' && state != 'X';
    if (!figures.alive)
        return figures;
    figures.residentKb = readResidentKb();
    figures.openFiles = countOpenFiles();
    countChildren(figures);
    return figures;
}

long ProcessWatch::readResidentKb() const
{
    FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!file)
        return 0;
    long kb = 0;
    char line[256];
    // Without a VmRSS line the result stays 0.
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
            break;
    std::fclose(file);
    return kb;
}

int ProcessWatch::countOpenFiles() const
{
    DIR* folder = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    if (!folder)
        return 0;
    int count = 0;
    // Each open descriptor is an entry named by its number; the name test drops the two dot
    // entries.
    while (dirent* entry = readdir(folder))
        if (isNumber(entry->d_name))
            ++count;
    closedir(folder);
    return count;
}

void ProcessWatch::countChildren(ProcessFigures& figures) const
{
    DIR* folder = opendir("/proc");
    if (!folder)
        return;
    while (dirent* entry = readdir(folder)) {
        char state = 0;
        long parent = 0;
        // A process can end between readdir and readStat, and is then skipped. Only direct
        // children match, not their descendants.
        if (!isNumber(entry->d_name) || !readStat(entry->d_name, state, parent) || parent != pid)
            continue;
        ++figures.children;
        if (state == 'Z')
            ++figures.zombieChildren;
    }
    closedir(folder);
}
