// The common main() of the interactive programs: picks the terminal
// backend, builds the Machine over the current directory, runs the body,
// and on every exit path (normal end, FatalError, other exceptions,
// signals) gives the terminal back. A FatalError is reported as its
// message on one line and "Hit any key to return to system" (waiting for a
// key only when a person is at a terminal), with exit status 1.
#pragma once

#include <functional>
#include <string>

#include "toolkit/command_line.h"  // CommandTail, used by every main()
#include "toolkit/machine.h"

namespace toolkit {

// Runs `body` on the terminal backend; returns the exit status (the
// body's result, or 1 after a fatal error).
int RunInteractiveProgram(const std::function<int(Machine&)>& body);

}  // namespace toolkit
