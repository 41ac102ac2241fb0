// The window backend: the display shown pixel for pixel as a VGA shows it,
// in a window of the desktop (SDL2), with every PC key.
//
// Text modes are composed by ComposeTextScreen (9 x 16 or 8 x 8 cells,
// blink, the cursor), the graphics screen by ComposeGraphicsScreen. The
// picture is scaled by the largest whole factor that fits the window, with
// its aspect kept and black around it; the window can be resized, and
// Alt-Enter switches between the window and the full screen. Keys come
// through WindowKeys. The close button is delivered as keys::kWindowClose.
//
// External programs need a terminal: they run in the terminal the program
// was started from (its standard input and output, or /dev/tty) while the
// window waits; with no terminal RunShellCommand returns
// Backend::kNoTerminal and runs nothing.
//
// No SDL type appears in this header; they stay in window*.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toolkit/backend.h"
#include "toolkit/picture.h"
#include "toolkit/text_screen.h"

namespace toolkit {

class WindowBackend : public Backend {
 public:
  // Opens the window titled `title`; nullptr, with SDL's reason in `error`,
  // when no window can be opened (no display).
  static std::unique_ptr<WindowBackend> Open(const std::string& title, std::string& error);

  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  void Present(Display& display) override;
  KeyCode ReadKey() override;
  bool KeyWaiting() override;
  int RunShellCommand(const std::string& commandLine) override;
  bool Interactive() const override { return true; }

  // Shows a fatal report (the message and "Hit any key to return to
  // system") on a text screen of its own and waits for a key or the close
  // button.
  void ShowReport(const std::string& message);

  void SetMouseReporting(bool on) override;
  std::optional<MouseEvent> TakeMouse() override;
  // A mouse press or wheel step at window pixel (x, y), as the desktop
  // delivers it: while reporting is on and the spot lies on the picture, it
  // becomes keys::kMouse with the display position under the spot.
  void MouseAt(int x, int y, MouseEvent::Action action, int button = 0);

  // For tests and tools: the picture on the window, read back from the
  // window's pixels at display resolution. A pixel whose scaled block is
  // not one palette colour throughout reads as 0xFF.
  Picture ReadBack() const;
  // The blink phases of the picture last shown.
  BlinkPhase ShownPhase() const;
  // Resizes the window as a user would (tests).
  void Resize(int width, int height);
  // The whole factor the picture is scaled by now.
  int Scale() const;

 private:
  struct Impl;
  explicit WindowBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace toolkit
