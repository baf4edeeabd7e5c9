#include "SoundPlayer.h"

#include "util/DiagnosticLog.h"
#include "util/Paths.h"
#include "util/Process.h"
#include "util/SoundSwitch.h"

#include <algorithm>
#include <vector>

// The players alive now, so the reaper can tell the owner of a child it
// collected.
static std::vector<SoundPlayer*> livePlayers;

static void soundPlayerChildEnded(int pid)
{
    for (SoundPlayer* player : livePlayers) {
        if (player->playing && player->childPid == pid) {
            player->playing = false;
            player->childPid = 0;
        }
    }
}

static bool soundFileFound(const std::string& path)
{
    if (fileExists(path))
        return true;
    writeLog(path + " non trovato.");
    return false;
}

SoundPlayer::SoundPlayer()
{
    livePlayers.push_back(this);
    setChildEndedHook(soundPlayerChildEnded);
}

SoundPlayer::~SoundPlayer()
{
    terminateChild();
    livePlayers.erase(std::remove(livePlayers.begin(), livePlayers.end(), this), livePlayers.end());
}

// childRunning collects a child that has ended but was not yet collected
// (still a zombie, so its id cannot have been reused) before the signal
// would be sent.
void SoundPlayer::forgetChildIfEnded()
{
    if (playing && !childRunning(childPid)) {
        playing = false;
        childPid = 0;
    }
}

// The signal goes to the child's whole process group: the repeating shell
// and the "aplay" under it end together.
void SoundPlayer::terminateChild()
{
    forgetChildIfEnded();
    if (!playing)
        return;
    endChild(childPid);
    playing = false;
    childPid = 0;
}

void SoundPlayer::play(const std::string& path, bool repeat)
{
    if (!soundsOn() || !soundFileFound(path))
        return;
    terminateChild();
    const std::string& aplay = soundProgram();
    if (aplay.empty())
        return;
    int pid = repeat
        ? startChild({ "/bin/sh", "-c", "while \"$0\" \"$1\"; do :; done", aplay, path })
        : startChild({ aplay, path });
    if (pid < 0)
        return;
    childPid = pid;
    playing = true;
}

void SoundPlayer::playAndWait(const std::string& path)
{
    if (!soundsOn() || !soundFileFound(path))
        return;
    terminateChild();
    const std::string& aplay = soundProgram();
    if (aplay.empty())
        return;
    int pid = startChild({ aplay, path });
    if (pid > 0)
        waitForChild(pid);
}

void SoundPlayer::stop()
{
    terminateChild();
}

void playSoundFile(const std::string& path)
{
    SoundPlayer player;
    player.playAndWait(path);
}
