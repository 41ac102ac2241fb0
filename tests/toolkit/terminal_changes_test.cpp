// The terminal renderer on a graphics screen drawn again after a clear:
// what comes back the same sends nothing, what differs is sent, and the
// terminal ends up as a fresh full paint shows it.
#include <gtest/gtest.h>

#include <functional>

#include "toolkit/backends/terminal_renderer.h"
#include "vt_screen.h"

namespace toolkit {
namespace {

using testing::VtScreen;

Cell Blank() {
  Cell cell;
  cell.fg = 15;
  return cell;
}

// A map-like screen: 7 x 7 squares, a bar, a panel of text; `change` is
// applied after drawing.
void Draw(Display& display, const std::function<void(Display&)>& change) {
  display.Clear(Blank(), 0);
  display.SetPixelGrid(PixelGrid{0, 0, 64, 64, 7});
  PixelBlock square{7, 7, std::vector<std::uint8_t>(49, 0)};
  for (int i = 0; i < 6; ++i) {
    square.pixels[static_cast<std::size_t>(i)] = square.pixels[static_cast<std::size_t>(35 + i)] =
        7;
    square.pixels[static_cast<std::size_t>(7 * i)] =
        square.pixels[static_cast<std::size_t>(7 * i + 5)] = 7;
  }
  for (int row = 0; row < 64; ++row) {
    for (int column = 0; column < 64; ++column) display.PutBlock(7 * column, 7 * row, square);
  }
  display.FilledBox(450, 0, 455, 479, 15);
  Cell text = Blank();
  for (int column = 59; column <= 80; ++column) {
    text.ch = static_cast<std::uint8_t>('A' + column % 26);
    display.Put(1, column, text);
  }
  change(display);
}

void ExpectSameTerminal(const VtScreen& got, const VtScreen& want, int columns, int rows) {
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      ASSERT_EQ(got.At(r, c).glyph, want.At(r, c).glyph) << r << "," << c;
      ASSERT_EQ(got.At(r, c).fg, want.At(r, c).fg) << r << "," << c;
      ASSERT_EQ(got.At(r, c).bg, want.At(r, c).bg) << r << "," << c;
    }
  }
}

TEST(TerminalChangesTest, ARedrawSendsOnlyWhatDiffers) {
  const struct {
    const char* name;
    std::function<void(Display&)> change;
    bool sends;
  } cases[] = {
      {"the same again", [](Display&) {}, false},
      {"one square filled", [](Display& d) { d.FilledBox(98, 98, 104, 104, 12); }, true},
      {"a pixel in the text's colour over the text", [](Display& d) { d.PutPixel(470, 3, 0); },
       false},
      {"one character of the panel",
       [](Display& d) {
         Cell cell = Blank();
         cell.ch = '!';
         d.Put(1, 60, cell);
       },
       true},
  };
  // 80 x 30: the screen as it is; 88 x 32: the text map.
  for (const auto& [columns, rows] : {std::pair{80, 30}, std::pair{88, 32}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(columns) + "x" +
                   std::to_string(rows));
      Display display;
      display.SetMode(ScreenKind::kGraphics, 80, 30);
      TerminalRenderer renderer;
      renderer.Resize(columns, rows);
      VtScreen vt(columns, rows);
      Draw(display, [](Display&) {});
      vt.Feed(renderer.Render(display));
      Draw(display, c.change);
      const std::string update = renderer.Render(display);
      EXPECT_EQ(!update.empty(), c.sends);
      vt.Feed(update);
      TerminalRenderer fresh;
      fresh.Resize(columns, rows);
      VtScreen want(columns, rows);
      want.Feed(fresh.Render(display));
      ExpectSameTerminal(vt, want, columns, rows);
    }
  }
}

}  // namespace
}  // namespace toolkit
