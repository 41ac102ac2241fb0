// The graphics screen as sixel and kitty pictures: the bytes decoded back
// (libsixel's decoder, and our own reading of the kitty PNG) give the
// picture exactly, and a terminal fed the whole picture and then only the
// changed parts shows the new picture exactly, at several cell sizes.
#include "toolkit/backends/terminal_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "pixel_terminal.h"
#include "toolkit/png_image.h"

#ifdef VORN_HAVE_LIBSIXEL
#include <sixel.h>
#endif

namespace toolkit {
namespace {

using testing::PixelTerminal;

// The golden picture of a sample map view.
Picture Golden() {
  const DecodedPng png = ReadPng(std::string(VORN_TEST_DATA) + "/map_view_scena004.png");
  EXPECT_TRUE(png.picture) << png.error;
  return png.picture.value_or(Picture{});
}

std::string Difference(const Picture& got, const Picture& want) {
  if (got.width != want.width || got.height != want.height) {
    return "size " + std::to_string(got.width) + "x" + std::to_string(got.height);
  }
  int count = 0;
  std::string first;
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x) {
      if (got.At(x, y) == want.At(x, y)) continue;
      if (count++ == 0) {
        first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                std::to_string(got.At(x, y)) + " for " + std::to_string(want.At(x, y));
      }
    }
  }
  return std::to_string(count) + " pixels differ" + first;
}

TEST(TerminalPictures, SixelOfTheGoldenPictureDecodesBackExactly) {
#ifndef VORN_HAVE_LIBSIXEL
  GTEST_SKIP() << "libsixel is not installed";
#else
  const Picture golden = Golden();
  ASSERT_EQ(golden.width, 640);
  std::string sixel = SixelImage(golden, PixelRect{0, 0, golden.width, golden.height});
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  ASSERT_EQ(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                             static_cast<int>(sixel.size()), &pixels, &width, &height, &palette,
                             &colours, nullptr),
            SIXEL_OK);
  Picture decoded;
  decoded.width = width;
  decoded.height = height;
  decoded.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
  EXPECT_TRUE(decoded == golden) << Difference(decoded, golden);
  // Each register the picture uses holds its VGA colour (percentages of
  // full intensity, as a sixel gives them: within one step of 255 / 100).
  for (int c = 0; c < 16; ++c) {
    if (std::find(golden.pixels.begin(), golden.pixels.end(), c) == golden.pixels.end()) continue;
    const Rgb vga = kVgaPalette[static_cast<std::size_t>(c)];
    const int want[3] = {vga.r, vga.g, vga.b};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(palette[3 * c + k], want[k], 2) << "register " << c;
    }
  }
  std::free(pixels);
  std::free(palette);
#endif
}

TEST(TerminalPictures, KittyPictureDecodesBackExactly) {
  const Picture golden = Golden();
  PixelTerminal terminal(80, 30, 8, 16);
  terminal.Feed(KittyImage(golden, 5));
  EXPECT_TRUE(terminal.errors.empty()) << terminal.errors.front();
  const Picture shown = terminal.Region(640, 480);
  EXPECT_TRUE(shown == golden) << Difference(shown, golden);
  // Deleting it leaves nothing.
  terminal.Feed(KittyDelete(5));
  EXPECT_EQ(terminal.Pixel(0, 0), PixelTerminal::kBlank);
}

TEST(TerminalPictures, ChangedCellsMakeWholeCellRectanglesOfWholeBands) {
  Picture before;
  before.width = 64;
  before.height = 48;
  before.pixels.assign(64 * 48, 0);
  struct Case {
    std::vector<std::pair<int, int>> changed;  // pixels set to colour 9
    int cellWidth, cellHeight;
    std::vector<PixelRect> rects;
  };
  const Case cases[] = {
      {{}, 8, 16, {}},
      {{{3, 3}}, 8, 16, {{0, 0, 8, 18}}},            // one cell: 16 rows make 3 bands
      {{{9, 20}}, 8, 16, {{8, 16, 8, 18}}},          // bands count from the cell's top
      {{{9, 40}}, 8, 16, {{8, 32, 8, 16}}},          // cut at the picture's bottom
      {{{0, 0}, {17, 0}}, 8, 16, {{0, 0, 24, 18}}},  // a one-cell gap joins
      {{{0, 0}, {25, 0}}, 8, 16, {{0, 0, 8, 18}, {24, 0, 8, 18}}},
      {{{3, 3}, {3, 20}}, 8, 16, {{0, 0, 8, 36}}},  // the same columns in two rows join
      {{{63, 47}}, 10, 22, {{60, 44, 4, 4}}},       // a partial last cell
      {{{7, 14}}, 6, 13, {{6, 13, 6, 18}}},
  };
  for (const Case& c : cases) {
    Picture after = before;
    for (auto [x, y] : c.changed) after.pixels[static_cast<std::size_t>(y) * 64 + x] = 9;
    EXPECT_EQ(ChangedCellRects(before, after, c.cellWidth, c.cellHeight), c.rects)
        << c.changed.size() << " changes, cells " << c.cellWidth << "x" << c.cellHeight;
  }
}

// A series of changes like a map's keys make (a cursor moving, panel text
// changing, a structure drawn, the whole screen redrawn), shown in a
// terminal of pixels through the full picture and then the updates.
TEST(TerminalPictures, UpdatesBringTheTerminalToTheNewPictureAtEveryCellSize) {
  const Picture golden = Golden();
  struct Size {
    int width, height;
  };
  for (PictureProtocol protocol : {PictureProtocol::kSixel, PictureProtocol::kKitty}) {
    for (bool frameEdits : {false, true}) {
      if (protocol == PictureProtocol::kSixel && frameEdits) continue;
      for (Size cell : {Size{8, 16}, Size{6, 13}, Size{10, 22}}) {
        SCOPED_TRACE(std::to_string(cell.width) + "x" + std::to_string(cell.height) +
                     (protocol == PictureProtocol::kSixel ? " sixel" : " kitty") +
                     (frameEdits ? " frame edits" : ""));
        const PictureCells need = CellsForPicture(640, 480, cell.width, cell.height, protocol);
        PixelTerminal terminal(need.columns, need.rows, cell.width, cell.height);
        PictureRenderer renderer;
        renderer.Configure(protocol, cell.width, cell.height, frameEdits);
        Picture picture = golden;
        terminal.Feed(renderer.Render(picture, false));
        for (int step = 0; step < 6; ++step) {
          // Step k: a 7 x 7 square somewhere, a line of panel text.
          const int x0 = (step * 97) % 440, y0 = (step * 71) % 470;
          for (int y = y0; y < y0 + 7; ++y) {
            for (int x = x0; x < x0 + 7; ++x)
              picture.pixels[static_cast<std::size_t>(y) * 640 + x] =
                  static_cast<std::uint8_t>(step + 9);
          }
          for (int x = 470; x < 630; x += 3)
            picture.pixels[static_cast<std::size_t>(16 * step + 5) * 640 + x] = 15;
          const std::string bytes = renderer.Render(picture, step == 4);
          terminal.Feed(bytes);
          ASSERT_TRUE(terminal.errors.empty()) << terminal.errors.front();
          const Picture shown = terminal.Region(640, 480);
          ASSERT_TRUE(shown == picture) << "step " << step << ": " << Difference(shown, picture);
        }
        EXPECT_EQ(terminal.scrolls, 0);
        EXPECT_EQ(renderer.Render(picture, false), "");
      }
    }
  }
}

}  // namespace
}  // namespace toolkit
