// Shell commands and child processes. Commands run through the shell
// ("/bin/sh -c"), unquoted: callers build them from fixed texts only.
//
// Children started here are never waited for by the code that starts them.
// They are collected by reapChildren, which the event loop calls between
// events: a SIGCHLD handler only records that a child ended, and the reaper
// then collects every ended child without blocking. An owner that keeps a
// child's process id (SoundPlayer) hears of the end through the child-ended
// hook, so that it never signals a process id the system may have reused.
#pragma once

#include <string>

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

// Runs a shell command in a child and returns at once. When no child can be
// made the command runs here and this returns when it ends.
void startShellCommand(const std::string& command);
// Plays "Data/beep.wav" with "aplay" in a child; silent when the file is
// missing.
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
