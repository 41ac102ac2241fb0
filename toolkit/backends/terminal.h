// The terminal backend: what users run. It takes over an xterm-compatible
// terminal (alternate screen, raw keys, hidden cursor except while the user
// types), draws the Display through TerminalRenderer, decodes keys with
// KeyDecoder, and gives the terminal back on every way out: normal end,
// exceptions (destructor), SIGINT / SIGTERM / SIGHUP / SIGQUIT and crash
// signals (handler, then the default action), and exit() (atexit). Around
// a shell command it hands the terminal over in its normal state and takes
// it back with a full repaint. A window-size change repaints everything.
//
// Keys a terminal cannot send, and what to type instead:
//   - Ctrl-Enter (10): Ctrl-J, which every terminal sends as code 10. Where
//     the terminal reports modified keys (tmux with extended-keys on, xterm
//     with modifyOtherKeys, which this backend requests), Ctrl-Enter works
//     as it is.
//   - The character 255 (Alt 2 5 5 on a PC keypad): type 'ÿ' (U+00FF), or
//     the no-break space U+00A0 that 255 looks like; both give 255. The
//     rule is unambiguous: 'ÿ' is never taken as an Alt key.
//   - Alt keys work as ESC prefixes (most terminals; xterm with
//     metaSendsEscape) and as 8-bit meta (xterm's default, where Alt-h
//     arrives as 'è', or as the single byte 0xE8 on an 8-bit terminal):
//     U+00C0..U+00FE and U+00B0..U+00B9 are read as Alt + (character -
//     0x80). The price: those accented characters cannot be typed as text.
//   - Ctrl-Z, Ctrl-C, Ctrl-S and Ctrl-Q are keys like the others (codes
//     26, 3, 19, 17): the terminal's own meanings are switched off while
//     the program runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/backend.h"
#include "toolkit/backends/key_decoder.h"
#include "toolkit/backends/terminal_renderer.h"

namespace toolkit {

class TerminalBackend : public Backend {
 public:
  // The terminal on stdin/stdout when both are terminals, else /dev/tty;
  // nullptr when there is no terminal at all.
  static std::unique_ptr<TerminalBackend> Open();

  // Takes over the terminal on these descriptors (not closed at the end
  // unless `ownFd`).
  TerminalBackend(int inFd, int outFd, bool ownFd);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(Display& display) override;
  KeyCode ReadKey() override;
  bool KeyWaiting() override;
  int RunShellCommand(const std::string& commandLine) override;
  bool Interactive() const override { return true; }

  // Gives the terminal back (normal screen, cooked mode, cursor shown);
  // safe to call more than once.
  void Restore();
  // Writes `text` to the terminal as it is (after Restore: plain lines).
  void WriteText(const std::string& text);
  // After Restore: waits for one key in raw mode without taking the screen.
  void WaitKeyPlain();

  int OutFd() const { return outFd_; }

 private:
  void Enter();
  void WriteAll(const std::string& bytes);
  void CheckResize();
  // Reads what is there (waiting up to `timeoutMs`, -1 = forever) into the
  // decoder; false when the terminal is gone.
  bool ReadInput(int timeoutMs);

  int inFd_ = -1;
  int outFd_ = -1;
  bool ownFd_ = false;
  bool active_ = false;
  KeyDecoder decoder_;
  TerminalRenderer renderer_;
  Display* lastDisplay_ = nullptr;
};

}  // namespace toolkit
