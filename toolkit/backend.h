// The narrow interface between the toolkit and whatever shows the display
// and delivers keys: a display sink plus a key source. The headless backend
// (tests), the terminal backend and the window backend implement it;
// platform types never appear above their own files.
#pragma once

#include <string>

#include "toolkit/keys.h"

namespace toolkit {

class Display;

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows what changed on the display since the last call (only damaged
  // cells), then clears the damage marks.
  virtual void Present(Display& display) = 0;

  // Waits for one key press and returns its KeyCode; never returns 0 for
  // "no key". The headless backend throws ScriptExhausted when its script
  // runs dry, so a test can never hang.
  virtual KeyCode ReadKey() = 0;

  // True when a key press is waiting to be read.
  virtual bool KeyWaiting() { return false; }

  // Runs a command line through the shell with the terminal handed over,
  // waits for it, takes the terminal back. Returns the shell's status, or
  // kNoTerminal when there is no terminal to run it in (a window started
  // from the desktop).
  virtual int RunShellCommand(const std::string& commandLine) = 0;
  static constexpr int kNoTerminal = -2;

  // Whether a person is at a terminal (decides whether a fatal report waits
  // for a key).
  virtual bool Interactive() const { return false; }
};

}  // namespace toolkit
