// Shell commands and child processes. Shell commands are unquoted: callers
// build them from fixed texts only.
//
// Children started here are never waited for by the code that starts them.
// They are collected by reapChildren, which the event loop calls between
// events: a SIGCHLD handler only records that a child ended, and the reaper
// then collects every ended child without blocking. An owner that keeps a
// child's process id (SoundPlayer) hears of the end through the child-ended
// hook, so that it never signals a process id the system may have reused.
#pragma once

#include <string>
#include <vector>

// True when the shell reported a non-zero status (or could not be started).
bool runShellCommand(const std::string& command);
// Runs program + " " + arguments through the shell; true on a non-zero status.
bool runProgram(const std::string& program, const std::string& arguments);

// Forks after making sure ended children will be recorded. Returns as fork:
// the child's id in the parent, 0 in the child, -1 when no child was made.
// A child made here must end with endChildProcess, never with exit.
int forkChild();
// Ends a forked child at once with status 0. exit would run the parent's
// clean-up in the child: flush copies of buffered output, run atexit handlers
// and tear down client state of the X connection shared with the parent.
[[noreturn]] void endChildProcess();

// Starts arguments[0] (a path) with the other arguments in a child that is
// the leader of a process group of its own, so that the child and everything
// it starts can be ended together. The child execs at once after the fork
// (no copy of the game stays behind). Returns the child's id (which is also
// its group's id), or -1 when no child was made. A program that cannot be
// run ends its child with status 127.
int startChild(const std::vector<std::string>& arguments);
// True while a child started here runs; an ended one is collected here and
// reported to the child-ended hook, so its id is never signalled again.
bool childRunning(int pid);
// Sends SIGTERM to the whole process group of a running child.
void endChild(int pid);
// Blocks until the child has ended and collects it.
void waitForChild(int pid);
// The children started here that have not been collected yet.
int liveChildCount();
// Sends SIGTERM to the process group of every child not yet collected; the
// entry point runs it when the program ends, so no sound outlives the game.
void endAllChildren();

// The first executable file of that name in a folder of PATH, or "".
std::string findOnPath(const std::string& program);
// The path of "aplay", looked for on PATH once (and again only when PATH
// changes). When it is missing, one line says that sounds are off, and the
// sounds play nothing.
const std::string& soundProgram();

// Runs a shell command ("/bin/sh -c") in a child and returns at once.
void startShellCommand(const std::string& command);
// Plays "Data/beep.wav" with "aplay" in a child; silent when the file or
// "aplay" is missing, and dropped while the last beep still plays.
void playBeep();

// Collects every child that has ended, never blocking; cheap when none has.
void reapChildren();
// Called by the SIGCHLD handler after it recorded the end, to wake a loop
// that waits; must be async-signal-safe (the event loop's wakeEventLoop is).
using ChildSignalWakeup = void (*)();
void setChildSignalWakeup(ChildSignalWakeup wakeup);
// Called by reapChildren with the id of every child it collects. There is
// one hook, and the sound players install it (SoundPlayer.h).
using ChildEndedHook = void (*)(int pid);
void setChildEndedHook(ChildEndedHook hook);
