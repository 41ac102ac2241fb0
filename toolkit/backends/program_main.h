// The common main() of the interactive programs: picks the backend (the
// terminal, or a window), builds the Machine over the current directory,
// runs the body, and on every exit path (normal end, FatalError, other
// exceptions, signals) gives the terminal back. A FatalError is reported
// as its message on one line and "Hit any key to return to system"
// (waiting for a key only when a person is at a terminal or the window),
// with exit status 1.
//
// Where the program shows itself: in a window with the --window option or
// with VORN_WINDOW=1 in the environment; never in a window with
// VORN_WINDOW=0; otherwise in the terminal it runs in, and in a window
// when it has no terminal but a desktop (DISPLAY or WAYLAND_DISPLAY).
#pragma once

#include <functional>
#include <string>

#include "toolkit/machine.h"

namespace toolkit {

inline constexpr char kWindowOption[] = "--window";
inline constexpr char kWindowVariable[] = "VORN_WINDOW";

struct ProgramOptions {
  bool window = false;  // --window given
  std::string title;    // the window's title
};

// Takes every --window out of the command line (argv keeps its other
// arguments in order); true when there was one.
bool TakeWindowOption(int& argc, char** argv);

enum class ScreenChoice { kTerminal, kWindow };
// The rule above; `windowVariable` is VORN_WINDOW's value (nullptr when
// unset).
ScreenChoice ChooseScreen(bool windowOption, const char* windowVariable, bool haveTerminal,
                          bool haveDesktop);

// Runs `body` on the chosen backend; returns the exit status (the body's
// result, 1 after a fatal error, 2 when neither a terminal nor a window
// can be had).
int RunInteractiveProgram(const std::function<int(Machine&)>& body,
                          const ProgramOptions& options = {});

}  // namespace toolkit
