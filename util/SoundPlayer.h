// One sound channel: plays a sound file with "aplay" in a child process, so
// the sound runs beside the game. A new play, stop or the destructor ends the
// child's whole process group (the repeating shell and "aplay" with it), so
// the channel never plays two sounds at once and a stopped sound is silent
// at once. Without "aplay" on PATH nothing plays (Process.h, soundProgram).
//
// A child that has ended is forgotten (playing false, childPid 0), either when
// reapChildren collects it or when the player looks before signalling, so the
// player never signals a process id that may belong to another process.
#pragma once

#include <string>

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the file in a child and returns at once; with repeat the child
    // plays it again and again until it is stopped. A missing file is logged
    // as the path followed by " non trovato." and nothing starts.
    void play(const std::string& path, bool repeat);
    // Stops the running child, then plays the file here until it ends.
    void playAndWait(const std::string& path);
    void stop();

    int childPid = 0; // the child of the last play, while playing
    bool playing = false;

private:
    void terminateChild();
    void forgetChildIfEnded();
};

// Plays a sound file here and returns when it has ended.
void playSoundFile(const std::string& path);
