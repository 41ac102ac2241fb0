// The document viewer.
#include "toolkit/viewer.h"

#include <algorithm>
#include <cmath>

#include "toolkit/text.h"

namespace toolkit {

namespace {

struct ViewerChars {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, track, marker;
  bool right;  // top right, bottom right, track and marker are drawn
};

// Styles 1 to 3 give frame characters, and any other style gives blanks. Style 1 and the blank
// default leave right false, so only the left corners and the horizontal lines are drawn.
ViewerChars CharsFor(int style) {
  switch (style) {
    case 1:
      return {'\xDA', ' ', '\xC0', ' ', '\xC4', ' ', ' ', false};
    case 2:
      return {'\xC9', '\xB8', '\xC8', '\xBE', '\xCD', '\xB3', '\xF0', true};
    case 3:
      return {'\xEE', '\xB8', '\xEE', '\xBE', '\xCD', '\xB3', '?', true};
    default:
      return {' ', ' ', ' ', ' ', ' ', ' ', ' ', false};
  }
}

}  // namespace

void ViewDocument(Console& console, std::string_view title, const std::vector<std::string>& lines,
                  const ViewerSettings& settings) {
  const int fg = settings.foreground;
  const int bg = settings.background;
  console.Color(fg, bg);
  console.Cls();
  int left = settings.left;
  const int width = settings.width;
  const int top = settings.top;
  const int height = settings.height;
  // A box running past column 79 is moved left, though not past column 1: width 70 at left 15 ends
  // at 85, so left becomes 9.
  if (left + width > 79) left = std::max(79 - width, 1);
  // The frame's top and bottom rows leave height - 1 text rows, held to 1..60.
  const int visible = std::clamp(height - 1, 1, 60);
  const int count = static_cast<int>(lines.size());
  const ViewerChars c = CharsFor(settings.style);

  std::string horizontal(static_cast<std::size_t>(std::max(width - 1, 0)), c.horizontal);
  console.PutText(top, left + 1, horizontal);
  console.PutText(top + height, left + 1, horizontal);
  for (int row = top + 1; row < top + height; ++row) {
    console.PutText(row, left, std::string(static_cast<std::size_t>(std::max(width, 0)), ' '));
    if (c.right) console.PutText(row, left + width, std::string(1, c.track));
  }
  console.PutText(top, left, std::string(1, c.topLeft));
  console.PutText(top + height, left, std::string(1, c.bottomLeft));
  if (c.right) {
    console.PutText(top, left + width, std::string(1, c.topRight));
    console.PutText(top + height, left + width, std::string(1, c.bottomRight));
  }

  int first = 1;     // first visible line
  int position = 1;  // reading position
  int previousMarker = 1;
  for (;;) {
    // Marker: the reading position's share of the document, pinned to the
    // bottom when the last line shows and to the top on the first page.
    int marker = 1;
    if (count > 0) {
      // 200 lines, 20 visible rows and position 41 give 41 / 200 * 20 = 4.1, so the marker sits on
      // row 4 of the track.
      marker = static_cast<int>(std::nearbyint(static_cast<double>(position) / count * visible));
      if (marker < 1) marker = 1;
      if (visible + first - 1 == count) marker = visible;
    }
    if (first == 1) marker = 1;
    std::string trimmed = TrimSpaces(title);
    // The title is centred on column 40 by its trimmed length but printed as given, blanks
    // included.
    console.PutText(1, 40 - static_cast<int>(trimmed.size()) / 2, title);
    if (c.right) {
      // The old marker cell is redrawn as track first, so only one marker shows.
      console.PutText(top + previousMarker, left + width, std::string(1, c.track));
      console.PutText(top + marker, left + width, std::string(1, c.marker));
    }
    previousMarker = marker;

    // Keys that move nothing stay in this inner loop, which redraws the lines and reads the next
    // key without updating the marker.
    for (;;) {
      for (int v = 1; v <= visible; ++v) {
        int k = v + first - 1;
        std::string text = (k >= 1 && k <= count)
                               ? FitWidth(lines[k - 1], width)
                               : std::string(static_cast<std::size_t>(width), ' ');
        console.PutText(top + v, left, text);
      }
      console.Color(fg, bg);
      KeyCode key = console.GetKey();
      bool moved = true;
      switch (key) {
        case keys::kPgUp:
          position -= visible;
          first -= visible;
          if (first <= 0) first = position = 1;
          break;
        case keys::kPgDn:
          position += visible;
          first += visible;
          // Past the end, the view snaps to the last page. With 50 lines and 20 visible, PgDn from
          // first 21 makes first and position 41; since 50 < 60, position becomes 50 and first 31.
          if (count < visible + position - 1) {
            position = count;
            first = count < visible ? 1 : count - visible + 1;
          }
          break;
        case keys::kHome:
          position = first = 1;
          break;
        case keys::kEnd:
          position = count;
          first = count < visible ? 1 : count - visible + 1;
          break;
        case keys::kUp:
          if (first > 1) {
            --first;
            --position;
          } else {
            moved = false;
          }
          break;
        case keys::kDown:
          if (visible + first - 1 < count) {
            ++first;
            ++position;
          } else {
            moved = false;
          }
          break;
        case keys::kEnter:
        case keys::kEsc:
        case keys::kWindowClose:
          console.Cls();
          return;
        default:
          moved = false;
          break;
      }
      if (moved) break;
    }
    if (position < 1) position = 1;
  }
}

std::optional<std::vector<std::string>> ReadDocumentLines(const FileSystem& files,
                                                          std::string_view name,
                                                          std::size_t maxLines) {
  // A document that cannot be found gives nothing; a found one is read whole and then cut to
  // maxLines lines.
  const std::optional<std::filesystem::path> path = files.FindDocument(name);
  if (!path) return std::nullopt;
  std::vector<std::string> lines = files.ReadLines(path->string());
  if (lines.size() > maxLines) lines.resize(maxLines);
  return lines;
}

}  // namespace toolkit
