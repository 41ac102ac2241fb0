// Building command lines for the shell: every file name a command line
// carries is quoted, so a name can never change what the command does.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/console.h"

namespace toolkit {

// A POSIX shell word holding exactly `text` ('...' with embedded quotes escaped).
std::string ShellQuote(std::string_view text);

// Runs `commandLine` through /bin/sh as a child with `inFd` and `outFd` as
// its standard input and output, and waits for it, calling `idle` (when
// given; it must return within a short while) until it ends. The
// keyboard's interrupt keys are the child's while it runs. Returns the
// shell's status, 128 + the signal that killed it, or -1 when it could not
// be started.
int RunShellChild(const std::string& commandLine, int inFd, int outFd,
                  const std::function<void()>& idle = {});

// True for a shell status that means the command never ran: 126 (found but
// not runnable), 127 (not found), or a negative status (no shell at all).
bool CommandCouldNotRun(int status);

// Runs `commandLine` through the console; when the command could not be run
// at all, whatever the shell said went to the screen that was handed over
// and is gone again, so this says it on the program's screen and waits for
// a key; with no terminal to run it in (a window started from the desktop)
// it says that a terminal is needed. Returns the shell's status.
int RunCommandOrSayWhy(Console& console, const std::string& commandLine);

}  // namespace toolkit
