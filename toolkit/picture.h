// The graphics screen as one picture: the 640 x 480 framebuffer with the
// text grid drawn into it in the VGA fonts, as colour indexes of the VGA
// palette. Every backend that shows pixels, the PNG export and the tests
// take the graphics screen from ComposeGraphicsScreen and nowhere else.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "toolkit/display.h"

namespace toolkit {

// Row-major colour indexes 0..15; pixels.size() == width * height.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  friend bool operator==(const Picture&, const Picture&) = default;
};

struct Rgb {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 PC colours as a VGA shows them, in BIOS order (6 is brown).
extern const std::array<Rgb, 16> kVgaPalette;

// The graphics-kind display as a VGA shows it, 640 x 480: each pixel a text
// cell's character still covers is lit in the cell's foreground colour,
// every other pixel keeps its framebuffer colour. Cells 16 pixels tall use
// the 8 x 16 font, shorter cells the 8 x 8 one (80 x 30 and 80 x 60). Blink
// does not exist in the graphics kind. Throws FontError when a font file is
// missing. A text-kind display gives a black picture.
Picture ComposeGraphicsScreen(const Display& display);

}  // namespace toolkit
