#include "SoundPlayer.h"

#include "util/DiagnosticLog.h"
#include "util/Paths.h"
#include "util/Process.h"
#include "util/SoundSwitch.h"

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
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

// A child that has ended but was not yet collected is still a zombie, and
// its id cannot have been reused; collecting it here settles the question
// before the signal would be sent.
void SoundPlayer::forgetChildIfEnded()
{
    int status = 0;
    if (playing && waitpid(childPid, &status, WNOHANG) != 0) {
        playing = false;
        childPid = 0;
    }
}

void SoundPlayer::terminateChild()
{
    forgetChildIfEnded();
    if (!playing)
        return;
    kill(childPid, SIGTERM);
    playing = false;
    childPid = 0;
}

void SoundPlayer::play(const std::string& path, bool repeat)
{
    if (!soundsOn() || !soundFileFound(path))
        return;
    terminateChild();
    int pid = forkChild();
    if (pid == 0) {
        do
            runProgram("aplay", path);
        while (repeat);
        endChildProcess();
    }
    if (pid < 0) {
        runProgram("aplay", path);
        return;
    }
    childPid = pid;
    playing = true;
}

void SoundPlayer::playAndWait(const std::string& path)
{
    if (!soundsOn() || !soundFileFound(path))
        return;
    terminateChild();
    runProgram("aplay", path);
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
