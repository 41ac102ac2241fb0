// Composition of the graphics screen.
#include "toolkit/picture.h"

#include <algorithm>

#include "toolkit/vga_font.h"

namespace toolkit {

// Sixteen RGB entries, one for each colour number 0..15.
const std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

Picture ComposeGraphicsScreen(const Display& display) {
  Picture picture;
  picture.width = Display::kPixelWidth;
  picture.height = Display::kPixelHeight;
  // Every pixel starts as colour 0, and that blank picture is what a non-graphics screen returns.
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  if (display.Kind() != ScreenKind::kGraphics) return picture;

  const int cellHeight = display.CellHeightPixels();
  // The text columns split the pixel width evenly. The font is chosen by cell height, and glyphs
  // are clipped to the cell.
  const int cellWidth = Display::kPixelWidth / display.Columns();
  const VgaFont& font = cellHeight >= 16 ? Font8x16() : Font8x8();
  const int glyphHeight = std::min(font.height, cellHeight);
  const int glyphWidth = std::min(VgaFont::kWidth, cellWidth);
  for (int y = 0; y < picture.height; ++y) {
    const int row = y / cellHeight + 1;
    const int glyphY = y % cellHeight;
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t colour = display.GetPixel(x, y);
      if (display.ShowsText(x, y)) {
        const int glyphX = x % cellWidth;
        const Cell& cell = display.At(row, x / cellWidth + 1);
        // Only set font bits replace the graphics pixel, using the low four bits of the cell's
        // foreground; every other pixel keeps its graphics colour.
        if (glyphY < glyphHeight && glyphX < glyphWidth && font.Bit(cell.ch, glyphX, glyphY)) {
          colour = cell.fg & 0x0F;
        }
      }
      picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = colour;
    }
  }
  return picture;
}

}  // namespace toolkit
