// ProcessWatch: what /proc tells about one process of the soak test: whether
// it still runs, its resident memory, its open file descriptors and its
// children (ended ones not yet collected count as zombies).
#pragma once

#include <sys/types.h>

struct ProcessFigures {
    bool alive = false;
    long residentKb = 0;
    int openFiles = 0;
    int children = 0;
    int zombieChildren = 0;
};

class ProcessWatch {
public:
    explicit ProcessWatch(pid_t watched);

    // Reads the figures now; a process that has ended (or is a zombie
    // itself) reads as not alive.
    ProcessFigures read() const;

private:
    long readResidentKb() const;
    int countOpenFiles() const;
    void countChildren(ProcessFigures& figures) const;

    pid_t pid;
};
