// The narrow interface between the toolkit and whatever shows the display
// and delivers keys: a display sink plus a key source. The headless backend
// (tests), the terminal backend and the window backend implement it;
// platform types never appear above their own files.
#pragma once

#include <optional>
#include <string>

#include "toolkit/keys.h"

namespace toolkit {

class Display;

// A mouse click or wheel step, in display coordinates: in the graphics kind
// a pixel of the 640 x 480 picture (x 0..639, y 0..479); in a text kind a
// cell (x the column, y the row, both from 1). Each backend turns its own
// coordinates (terminal cells, window pixels) into these.
struct MouseEvent {
  enum class Action {
    kPress,      // a button went down
    kWheelUp,    // one step away from the user
    kWheelDown,  // one step towards the user
  };
  Action action = Action::kPress;
  int button = 0;  // kPress: 0 left, 1 middle, 2 right
  int x = 0;
  int y = 0;
  bool operator==(const MouseEvent&) const = default;
};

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

  // Mouse reporting, off until a screen that uses the mouse asks for it.
  // While it is on, each click or wheel step makes ReadKey return
  // keys::kMouse, and TakeMouse then gives the event. A backend that gives
  // the terminal back (end, fatal error, signal, child program) switches
  // reporting off there and on again when it takes the terminal back.
  virtual void SetMouseReporting(bool /*on*/) {}
  // The event of the last keys::kMouse; nullopt when there is none.
  virtual std::optional<MouseEvent> TakeMouse() { return std::nullopt; }
};

}  // namespace toolkit
