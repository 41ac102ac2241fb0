// The terminal backend: what users run. It takes over an xterm-compatible
// terminal (alternate screen, raw keys, hidden cursor except while the user
// types), draws the Display through TerminalRenderer, decodes keys with
// KeyDecoder, and gives the terminal back on every way out: normal end,
// exceptions (destructor), SIGINT / SIGTERM / SIGHUP / SIGQUIT and crash
// signals (handler, then the default action), and exit() (atexit). Around
// a shell command it hands the terminal over in its normal state and takes
// it back with a full repaint. A window-size change repaints everything.
// Mouse reporting (SGR form), when a screen asks for it, is switched off
// with everything else whenever the terminal is given back, and on again
// when it is taken back.
//
// The graphics screen with a drawn grid (orvane's map) is shown as a
// picture where the terminal shows pictures (terminal_graphics.cpp): the
// first time such a screen is shown the backend asks the terminal once
// (never at start-up, so text screens never wait), or takes the choice from
// VORN_GRAPHICS=auto|kitty|sixel|text. Inside tmux or screen it does not
// ask. Where the picture does not fit, or pictures cannot be shown, the
// screen is shown as text (see TerminalRenderer) with a note.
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
#include "toolkit/backends/terminal_pictures.h"
#include "toolkit/backends/terminal_renderer.h"
#include "toolkit/backends/terminal_replies.h"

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
  void SetMouseReporting(bool on) override;
  std::optional<MouseEvent> TakeMouse() override;

  // Gives the terminal back (normal screen, cooked mode, cursor shown);
  // safe to call more than once.
  void Restore();
  // Writes `text` to the terminal as it is (after Restore: plain lines).
  void WriteText(const std::string& text);
  // After Restore: waits for one key in raw mode without taking the screen.
  void WaitKeyPlain();

  int OutFd() const { return outFd_; }

  // What terminal cell (row, column) shows of the display last presented:
  // its text cell and the pixel in the middle of what the terminal cell
  // stands for (a click lands there). False where it shows nothing of it.
  bool SpotAt(int terminalRow, int terminalColumn, TerminalRenderer::Spot& spot) const;

 private:
  void Enter();
  void WriteAll(const std::string& bytes);
  void CheckResize();
  // Reads what is there (waiting up to `timeoutMs`, -1 = forever) into the
  // decoder; false when the terminal is gone.
  bool ReadInput(int timeoutMs);
  // Feeds bytes from the terminal through the reply filter to the keys.
  void TakeInput(std::string_view bytes);
  void TickInput();
  int InputTimeout() const;

  // The picture side (terminal_graphics.cpp).
  void ProbeGraphics();
  // Shows `display` as a picture when it can; false when text must show it
  // (the renderer has then been given the note that says why).
  bool PresentPicture(Display& display);
  void LeavePicture();

  struct Graphics {
    bool probed = false;
    GraphicsSetting setting;
    GraphicsProbe probe;
    PictureProtocol protocol = PictureProtocol::kText;
    bool frameEdits = false;
    bool showing = false;  // the terminal shows the picture now
    unsigned clearGeneration = ~0u;
    unsigned modeGeneration = ~0u;
    CellPixels cell;
    bool cellChanged = false;  // a size reply came after the picture was shown
  };
  // Takes the decoder's mouse report for the keys::kMouse just popped into
  // mouse_, in display coordinates; false when it is to be dropped.
  bool AcceptMouse();

  int inFd_ = -1;
  int outFd_ = -1;
  bool ownFd_ = false;
  bool active_ = false;
  KeyDecoder decoder_;
  ReplyFilter replies_;
  TerminalRenderer renderer_;
  PictureRenderer pictures_;
  Graphics graphics_;
  int columns_ = 0, rows_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
  Display* lastDisplay_ = nullptr;
  bool mouseWanted_ = false;
  std::optional<MouseEvent> mouse_;
};

}  // namespace toolkit
