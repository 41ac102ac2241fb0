// Pictures in a terminal: the graphics screen sent as sixel images or
// through the kitty graphics protocol. Pure: these build bytes from
// Pictures, so tests decode them back; terminal.cpp only writes them.
//
// The picture stands with its top left corner at the top left of terminal
// cell (1, 1). A sixel image is drawn where the terminal's cursor is and
// moves the cursor below it (a terminal scrolls when there is no row left
// below, so the picture needs one spare text row); a kitty image is placed
// at the cursor and leaves the cursor where it is.
#pragma once

#include <string>
#include <vector>

#include "toolkit/picture.h"

namespace toolkit {

enum class PictureProtocol { kText, kSixel, kKitty };

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One sixel image of `rect` of the picture (inside it), in the VGA colours
// with colour register n = colour n. Every pixel of the rectangle is
// painted (no transparent pixels inside it); nothing outside it is touched.
std::string SixelImage(const Picture& picture, const PixelRect& rect);

// The kitty image `id` made of the whole picture (PNG), placed at the
// cursor, replacing an earlier image and placement with that id.
std::string KittyImage(const Picture& picture, int id);
// An in-place edit of image `id` (its first frame, pixels overwritten, not
// blended): `rect` of the picture written over the same rectangle of it.
std::string KittyFrameEdit(const Picture& picture, const PixelRect& rect, int id);
// Deletes image `id` and its placements.
std::string KittyDelete(int id);

// The rectangles that hold every pixel that differs between `before` and
// `after` (same size), made of whole cells of cellWidth x cellHeight pixels
// counted from the top left, each then made a whole number of 6-pixel bands
// tall (cut at the picture's bottom). Neighbouring changed cells share one
// rectangle. Empty when the pictures are equal.
std::vector<PixelRect> ChangedCellRects(const Picture& before, const Picture& after, int cellWidth,
                                        int cellHeight);

// What a terminal needs to show the picture (in cells of the given size):
// its columns and rows, a sixel picture one row more.
struct PictureCells {
  int columns = 0;
  int rows = 0;
};
PictureCells CellsForPicture(int pictureWidth, int pictureHeight, int cellWidth, int cellHeight,
                             PictureProtocol protocol);

// Sends the graphics screen as a picture and then only what changed.
class PictureRenderer {
 public:
  static constexpr int kImageId = 7301;

  // `frameEdits`: the terminal edits a kitty image in place; otherwise a
  // changed kitty picture is sent again under the same id.
  void Configure(PictureProtocol protocol, int cellWidth, int cellHeight, bool frameEdits);
  PictureProtocol Protocol() const { return protocol_; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }

  // The bytes that make the terminal show `picture`: everything when
  // `whole`, when nothing is shown yet or after Forget; else the parts
  // that differ from what was sent last.
  std::string Render(const Picture& picture, bool whole);
  // The bytes that take the picture away (the text on the screen is the
  // caller's to repaint); the next Render sends the whole picture.
  std::string Remove();
  // The terminal lost what it showed (cleared, resized): send it whole.
  void Forget() { shown_ = false; }
  bool Shown() const { return shown_; }

 private:
  std::string MoveTo(int x, int y) const;
  PictureProtocol protocol_ = PictureProtocol::kText;
  int cellWidth_ = 8, cellHeight_ = 16;
  bool frameEdits_ = false;
  bool shown_ = false;
  Picture last_;
};

}  // namespace toolkit
