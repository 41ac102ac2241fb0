// The headless backend: keys come from a script, the screen is read back as
// text and colours through the Display dumps. Used by every screen test.
// When the script runs dry ReadKey throws ScriptExhausted, which the test
// harness catches, so a test can never hang.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/display.h"

namespace toolkit {

class ScriptExhausted : public std::exception {
 public:
  const char* what() const noexcept override { return "key script exhausted"; }
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;
  HeadlessBackend(std::initializer_list<KeyCode> keys) : keys_(keys) {}

  void PushKey(KeyCode key) { keys_.push_back(key); }
  void PushKeys(std::initializer_list<KeyCode> keys) { keys_.insert(keys_.end(), keys); }
  // Each byte of `text` as an ordinary key ("500\r" types 500 and Enter).
  void PushText(std::string_view text);
  std::size_t KeysLeft() const { return keys_.size(); }
  // A mouse event: keys::kMouse in the key script, and the event for the
  // TakeMouse that follows it.
  void PushMouse(const MouseEvent& event) {
    keys_.push_back(keys::kMouse);
    mice_.push_back(event);
  }

  void Present(Display& display) override;
  KeyCode ReadKey() override;
  bool KeyWaiting() override { return !keys_.empty(); }
  // Records the command line instead of running it, calls `onCommand`
  // with it when set (a test acts as the program there), and returns
  // `shellStatus`.
  int RunShellCommand(const std::string& commandLine) override;
  std::function<void(const std::string&)> onCommand;
  void SetMouseReporting(bool on) override { mouseReporting = on; }
  std::optional<MouseEvent> TakeMouse() override;

  // Command lines that would have run, in order.
  const std::vector<std::string>& Commands() const { return commands_; }
  int shellStatus = 0;
  // Whether a screen has mouse reporting switched on now.
  bool mouseReporting = false;
  // Number of Present calls so far.
  int presents = 0;
  // The screen text (Display::Text) at each ReadKey, when recording is on.
  bool recordScreens = false;
  std::vector<std::string> screens;

 private:
  std::deque<KeyCode> keys_;
  std::deque<MouseEvent> mice_;
  std::vector<std::string> commands_;
  Display* lastDisplay_ = nullptr;
};

}  // namespace toolkit
