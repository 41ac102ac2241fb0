// The graphics kind of Display against a plain model of it: every cell's
// character box painted pixel by pixel, every drawing one pixel at a time,
// a clear as every cell written and then every pixel filled. Sequences of
// writes and drawings must leave the same cells, pixels, text and damage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/display.h"

namespace toolkit {
namespace {

// Each cell covers kW / columns by kH / rows pixels. The cases are written for 80 columns and
// either 30 or 60 rows.
constexpr int kW = Display::kPixelWidth;
constexpr int kH = Display::kPixelHeight;

// The model: what the display means, written the simplest way.
struct Model {
  // cells and damage hold one entry per cell, in row-major order. pixels and text hold one entry
  // per pixel. text is 1 where a cell write last painted the pixel and 0 where a drawing did.
  int columns, rows;
  std::vector<Cell> cells;
  std::vector<std::uint8_t> pixels, text, damage;
  // damage starts at all ones, because the display is expected to report every cell as damaged
  // right after SetMode.
  Model(int c, int r)
      : columns(c),
        rows(r),
        cells(static_cast<std::size_t>(c) * r),
        pixels(static_cast<std::size_t>(kW) * kH, 0),
        text(pixels.size(), 0),
        damage(cells.size(), 1) {}
  int CellW() const { return kW / columns; }
  int CellH() const { return kH / rows; }
  // Takes 1-based row and column values and turns them into the 0-based row-major index.
  void Touch(int row, int column) {
    damage[static_cast<std::size_t>(row - 1) * columns + column - 1] = 1;
  }
  // The write counts as a change if the cell value differs, or if any pixel in its box is not
  // already the background colour shown as text. So repeating the same cell is quiet, unless a
  // drawing has covered part of its box. Example: after Put(1,1,a) and then Pixel(3,5,0), one
  // pixel has text 0, so the next Put(1,1,a) damages cell 1,1 although no colour changes.
  void Put(int row, int column, const Cell& cell) {
    if (row < 1 || row > rows || column < 1 || column > columns) return;
    Cell& target = cells[static_cast<std::size_t>(row - 1) * columns + column - 1];
    bool changed = !(target == cell);
    target = cell;
    for (int y = (row - 1) * CellH(); y < row * CellH(); ++y) {
      for (int x = (column - 1) * CellW(); x < column * CellW(); ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kW + x;
        changed = changed || pixels[i] != (cell.bg & 0x0F) || text[i] == 0;
        pixels[i] = cell.bg & 0x0F;
        text[i] = 1;
      }
    }
    if (changed) Touch(row, column);
  }
  // The colour is cut to four bits first. A pixel that already has this colour as a drawing is no
  // change. Otherwise the pixel becomes drawn and its cell is damaged. x * columns / kW + 1 gives
  // the column; for 8-pixel cells, x = 17 lands in column 3.
  void PutPixel(int x, int y, std::uint8_t colour) {
    if (x < 0 || x >= kW || y < 0 || y >= kH) return;
    const std::size_t i = static_cast<std::size_t>(y) * kW + x;
    colour &= 0x0F;
    if (pixels[i] == colour && text[i] == 0) return;
    pixels[i] = colour;
    text[i] = 0;
    Touch(y / CellH() + 1, x * columns / kW + 1);
  }
  // The corners may come in any order. Pixels outside the screen are dropped one by one by
  // PutPixel.
  void FilledBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) PutPixel(x, y, colour);
    }
  }
  // The block's pixels are row-major, width by height, and each one goes through PutPixel. So
  // clipping, the four-bit cut and damage all follow the single-pixel rules.
  void PutBlock(int x, int y, const PixelBlock& block) {
    for (int j = 0; j < block.height; ++j) {
      for (int i = 0; i < block.width; ++i) {
        PutPixel(x + i, y + j, block.pixels[static_cast<std::size_t>(j) * block.width + i]);
      }
    }
  }
  // Rows top through bottom, 1-based and inclusive, move up by one. Row top's contents are lost,
  // and row bottom becomes blank. Every cell whose value changes is damaged. The band's pixels and
  // text flags move up by one cell height. The last cell row of the band is painted in blank's
  // background as text, and each pixel that changes damages its cell.
  void ScrollUp(int top, int bottom, const Cell& blank) {
    for (int r = top; r < bottom; ++r) {
      for (int c = 1; c <= columns; ++c) {
        Cell& to = cells[static_cast<std::size_t>(r - 1) * columns + c - 1];
        const Cell& from = cells[static_cast<std::size_t>(r) * columns + c - 1];
        if (!(to == from)) Touch(r, c);
        to = from;
      }
    }
    for (int c = 1; c <= columns; ++c) {
      Cell& to = cells[static_cast<std::size_t>(bottom - 1) * columns + c - 1];
      if (!(to == blank)) Touch(bottom, c);
      to = blank;
    }
    for (int y = (top - 1) * CellH(); y < bottom * CellH(); ++y) {
      for (int x = 0; x < kW; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kW + x;
        // A pixel takes the value from one cell height below only while that source row still lies
        // inside the band.
        const bool moved = y + CellH() < bottom * CellH();
        const std::uint8_t v = moved ? pixels[i + kW * CellH()] : (blank.bg & 0x0F);
        const std::uint8_t t = moved ? text[i + kW * CellH()] : 1;
        if (pixels[i] == v && text[i] == t) continue;
        pixels[i] = v;
        text[i] = t;
        Touch(y / CellH() + 1, x * columns / kW + 1);
      }
    }
  }
  // A clear is every cell written with blank, then every pixel filled with colour. Afterwards no
  // pixel counts as text, since each pixel either changes colour or loses its text flag.
  void Clear(const Cell& blank, std::uint8_t colour) {
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) Put(r, c, blank);
    }
    FilledBox(0, 0, kW - 1, kH - 1, colour);
  }
};

Cell Glyph(char ch, int fg, int bg) {
  Cell cell;
  cell.ch = static_cast<std::uint8_t>(ch);
  cell.fg = static_cast<std::uint8_t>(fg);
  cell.bg = static_cast<std::uint8_t>(bg);
  return cell;
}

// Builds a repeatable pattern: pixel i gets seed when (i * 7 + seed) is a multiple of 3, and 0
// otherwise. For seed 9 and i = 0, 9 % 3 == 0, so the pixel is 9. Seeds above 15 exercise the
// four-bit cut.
PixelBlock Block(int width, int height, int seed) {
  PixelBlock block;
  block.width = width;
  block.height = height;
  for (int i = 0; i < width * height; ++i)
    block.pixels.push_back(static_cast<std::uint8_t>((i * 7 + seed) % 3 == 0 ? seed : 0));
  return block;
}

// One step, done to both.
using Step = std::function<void(Display&, Model&)>;

Step Put(int row, int column, Cell cell) {
  return [=](Display& d, Model& m) {
    d.Put(row, column, cell);
    m.Put(row, column, cell);
  };
}
Step Pixel(int x, int y, int colour) {
  return [=](Display& d, Model& m) {
    d.PutPixel(x, y, static_cast<std::uint8_t>(colour));
    m.PutPixel(x, y, static_cast<std::uint8_t>(colour));
  };
}
// The display gets the raw corners and must clip them itself. The model gets them clipped to the
// screen, and the cases always pass them already ordered.
Step Box(int x1, int y1, int x2, int y2, int colour) {
  return [=](Display& d, Model& m) {
    d.FilledBox(x1, y1, x2, y2, static_cast<std::uint8_t>(colour));
    m.FilledBox(std::max(x1, 0), std::max(y1, 0), std::min(x2, kW - 1), std::min(y2, kH - 1),
                static_cast<std::uint8_t>(colour));
  };
}
Step Blit(int x, int y, PixelBlock block) {
  return [=](Display& d, Model& m) {
    d.PutBlock(x, y, block);
    m.PutBlock(x, y, block);
  };
}
Step Clear(Cell blank, int colour) {
  return [=](Display& d, Model& m) {
    d.Clear(blank, static_cast<std::uint8_t>(colour));
    m.Clear(blank, static_cast<std::uint8_t>(colour));
  };
}

Step Scroll(int top, int bottom, Cell blank) {
  return [=](Display& d, Model& m) {
    d.ScrollUp(top, bottom, blank);
    m.ScrollUp(top, bottom, blank);
  };
}

// Compares every cell, damage flag, pixel and text flag. ASSERT_EQ stops at the first difference,
// so the report names exactly one spot.
void ExpectSame(const Display& d, const Model& m, const std::string& where) {
  for (int r = 1; r <= m.rows; ++r) {
    for (int c = 1; c <= m.columns; ++c) {
      const std::size_t i = static_cast<std::size_t>(r - 1) * m.columns + c - 1;
      ASSERT_EQ(d.At(r, c), m.cells[i]) << where << " cell " << r << "," << c;
      ASSERT_EQ(d.Damaged(r, c), m.damage[i] != 0) << where << " damage " << r << "," << c;
    }
  }
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kW + x;
      ASSERT_EQ(d.GetPixel(x, y), m.pixels[i]) << where << " pixel " << x << "," << y;
      ASSERT_EQ(d.ShowsText(x, y), m.text[i] != 0) << where << " text " << x << "," << y;
    }
  }
}

TEST(DisplayReference, SequencesMatchThePixelByPixelModel) {
  const Cell a = Glyph('A', 15, 0);
  const Cell b = Glyph('B', 14, 1);
  const Cell blank = Glyph(' ', 15, 0);
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"put, same put, other put", {Put(2, 3, a), Put(2, 3, a), Put(2, 3, b), Put(30, 80, b)}},
      {"pixel over text, then the same put",
       {Put(1, 1, a), Pixel(3, 5, 0), Pixel(3, 5, 0), Put(1, 1, a), Put(1, 1, a)}},
      {"box over text in part, put again",
       {Put(3, 3, a), Put(3, 4, a), Box(20, 40, 27, 40, 0), Put(3, 3, a), Put(3, 4, a)}},
      {"box across cells and off the screen",
       {Box(-5, -5, 700, 20, 4), Box(630, 470, 639, 479, 4)}},
      {"box in the text's own colour", {Put(1, 2, blank), Box(8, 0, 15, 15, 0), Put(1, 2, blank)}},
      {"block across four cells and its repeat",
       {Put(1, 1, a), Blit(4, 12, Block(7, 7, 9)), Blit(4, 12, Block(7, 7, 9)), Put(1, 1, a)}},
      {"blocks 8 wide, and above the top edge",
       {Blit(13, 30, Block(8, 5, 6)), Blit(16, 40, Block(8, 8, 3)), Blit(10, -3, Block(7, 7, 11))}},
      {"block partly off the screen",
       {Blit(636, 476, Block(7, 7, 12)), Blit(-3, -3, Block(7, 7, 5))}},
      {"colours above 15 are cut to four bits",
       {Box(0, 0, 9, 9, 0x1C), Blit(0, 0, Block(3, 3, 0x2A))}},
      {"clear, put, clear", {Put(5, 5, a), Clear(blank, 0), Put(5, 5, blank), Clear(blank, 0)}},
      {"scrolled text stays text, drawn boxes stay drawn",
       {Put(3, 1, a), Put(4, 1, a), Pixel(2, 50, 4), Scroll(2, 5, blank), Put(2, 1, a),
        Put(3, 1, a), Put(5, 1, blank)}},
      {"clear in a colour, then text", {Clear(Glyph(' ', 7, 1), 1), Put(1, 1, Glyph(' ', 7, 1))}},
      {"map cells and the panel",
       {Clear(blank, 0), Blit(0, 0, Block(7, 7, 7)), Blit(7, 0, Block(7, 7, 12)), Put(1, 59, a),
        Box(450, 0, 455, 480, 15), Put(1, 59, a), Put(1, 59, b)}},
  };
  // Each case runs at 30 and at 60 rows, so cell heights differ while cell widths stay the same. A
  // fresh display and model, both fully damaged, start every case.
  for (const int rows : {30, 60}) {
    for (const auto& c : cases) {
      Display display;
      display.SetMode(ScreenKind::kGraphics, 80, rows);
      Model model(80, rows);
      int n = 0;
      for (const Step& step : c.steps) {
        step(display, model);
        const std::string where = std::string(c.name) + " (" + std::to_string(rows) +
                                  " rows) step " + std::to_string(++n);
        ExpectSame(display, model, where);
        // A fatal failure inside ExpectSame only leaves that helper, so the test checks for it
        // here and stops.
        if (::testing::Test::HasFatalFailure()) return;
        // Damage is cleared on both sides after each comparison, so the next check sees only the
        // damage from the next step.
        display.ClearDamage();
        std::fill(model.damage.begin(), model.damage.end(), 0);
      }
    }
  }
}

TEST(DisplayReference, ClearCountsAsAWholeScreenClear) {
  Display display;
  display.SetMode(ScreenKind::kText, 80, 25);
  display.Put(1, 1, Glyph('x', 7, 0));
  display.ClearDamage();
  const unsigned before = display.ClearGeneration();
  // In the text kind the clear bumps ClearGeneration by one. It damages cell 1,1, which held 'x',
  // while cell 1,2 already equals the blank and so is not damaged.
  display.Clear(Glyph(' ', 7, 0), 0);
  EXPECT_EQ(display.ClearGeneration(), before + 1);
  // The text kind damages only the cells that changed.
  EXPECT_TRUE(display.Damaged(1, 1));
  EXPECT_FALSE(display.Damaged(1, 2));
  EXPECT_EQ(display.At(1, 1).ch, ' ');
}

}  // namespace
}  // namespace toolkit
