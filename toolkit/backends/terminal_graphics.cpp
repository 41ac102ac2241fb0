// The terminal backend's picture side: asking the terminal once whether it
// shows pictures, and showing the graphics screen as one where it fits.
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "toolkit/backends/terminal.h"
#include "toolkit/picture.h"

namespace toolkit {
namespace {

// How long the terminal has to answer the queries.
constexpr int kProbeLimitMs = 500;

std::uint64_t Now() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool IsGraphicsScreen(const Display& display) {
  return display.Kind() == ScreenKind::kGraphics && !display.Grid().Empty();
}

}  // namespace

void TerminalBackend::ProbeGraphics() {
  if (graphics_.probed) return;
  graphics_.probed = true;
  graphics_.setting = ParseGraphicsSetting(std::getenv("VORN_GRAPHICS"));
  const char* term = std::getenv("TERM");
  graphics_.frameEdits = std::getenv("KITTY_WINDOW_ID") != nullptr ||
                         (term != nullptr && std::strcmp(term, "xterm-kitty") == 0);
  using Mode = GraphicsSetting::Mode;
  const Mode mode = graphics_.setting.mode;
  // The Linux console has no pictures and no use for the queries.
  const bool console = term != nullptr && std::strncmp(term, "linux", 5) == 0;
  if (mode == Mode::kText ||
      (mode == Mode::kAuto &&
       (console || InsideMultiplexer(std::getenv("TMUX"), std::getenv("STY"), term)))) {
    graphics_.protocol = PictureProtocol::kText;
    return;
  }
  // Keys typed while the terminal answers go to the key decoder as usual.
  WriteAll(GraphicsProbe::Query(mode != Mode::kSixel));
  const std::uint64_t deadline = Now() + kProbeLimitMs;
  while (!graphics_.probe.answered) {
    const std::uint64_t now = Now();
    if (now >= deadline) break;
    int wait = static_cast<int>(deadline - now);
    const int input = InputTimeout();
    if (input >= 0) wait = std::min(wait, input);
    if (!ReadInput(wait)) break;
    TickInput();
  }
  graphics_.cellChanged = false;
  graphics_.protocol = ChooseProtocol(graphics_.setting, graphics_.probe);
  // A terminal that knows none of the queries may have shown a stray
  // character of them: the text is painted afresh.
  renderer_.Invalidate();
}

bool TerminalBackend::PresentPicture(Display& display) {
  if (!IsGraphicsScreen(display)) {
    LeavePicture();
    renderer_.SetGraphicsNote({});
    return false;
  }
  ProbeGraphics();
  std::vector<std::string> note;
  bool fits = false;
  if (graphics_.protocol != PictureProtocol::kText) {
    graphics_.cell = CellSizeOf(graphics_.probe, columns_, rows_, pixelWidth_, pixelHeight_);
    if (graphics_.cell.width > 0 && graphics_.cell.height > 0) {
      const PictureCells need =
          CellsForPicture(Display::kPixelWidth, Display::kPixelHeight, graphics_.cell.width,
                          graphics_.cell.height, graphics_.protocol);
      fits = columns_ >= need.columns && rows_ >= need.rows;
      if (!fits) {
        note = {"Picture needs " + std::to_string(need.columns) + "x" + std::to_string(need.rows),
                "cells of " + std::to_string(graphics_.cell.width) + "x" +
                    std::to_string(graphics_.cell.height)};
      }
    } else {
      note = {"No picture: the terminal", "tells no cell size"};
    }
  }
  Picture picture;
  if (fits) {
    try {
      picture = ComposeGraphicsScreen(display);
    } catch (const std::exception&) {
      fits = false;
      note = {"No picture: the VGA font", "is missing"};
    }
  }
  if (!fits) {
    LeavePicture();
    renderer_.SetGraphicsNote(note);
    return false;
  }
  if (!graphics_.showing) {
    // Nothing of the text screen stays under or beside the picture.
    WriteAll("\x1B[0m\x1B[2J\x1B[?25l");
    pictures_.Forget();
    graphics_.showing = true;
  }
  pictures_.Configure(graphics_.protocol, graphics_.cell.width, graphics_.cell.height,
                      graphics_.frameEdits);
  // A cleared screen (the program redraws everything) is sent whole.
  const bool whole = display.ClearGeneration() != graphics_.clearGeneration ||
                     display.ModeGeneration() != graphics_.modeGeneration;
  graphics_.clearGeneration = display.ClearGeneration();
  graphics_.modeGeneration = display.ModeGeneration();
  WriteAll(pictures_.Render(picture, whole));
  display.ClearDamage();
  renderer_.Invalidate();
  return true;
}

void TerminalBackend::LeavePicture() {
  if (!graphics_.showing) return;
  graphics_.showing = false;
  // The kitty image is deleted; a sixel picture goes with the clearing of
  // the screen that the text's full repaint starts with.
  WriteAll(pictures_.Remove());
  renderer_.Invalidate();
}

bool TerminalBackend::SpotAt(int terminalRow, int terminalColumn,
                             TerminalRenderer::Spot& spot) const {
  if (!graphics_.showing || lastDisplay_ == nullptr) {
    return renderer_.SpotAt(terminalRow, terminalColumn, spot);
  }
  const int x = (terminalColumn - 1) * graphics_.cell.width + graphics_.cell.width / 2;
  const int y = (terminalRow - 1) * graphics_.cell.height + graphics_.cell.height / 2;
  if (terminalRow < 1 || terminalColumn < 1 || x >= Display::kPixelWidth ||
      y >= Display::kPixelHeight) {
    return false;
  }
  const Display& display = *lastDisplay_;
  spot.x = x;
  spot.y = y;
  spot.row = y / display.CellHeightPixels() + 1;
  spot.column = x / (Display::kPixelWidth / display.Columns()) + 1;
  return true;
}

}  // namespace toolkit
