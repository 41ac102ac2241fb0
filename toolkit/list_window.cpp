// The framed, paged pick list.
#include "toolkit/list_window.h"

#include <algorithm>
#include <cmath>

#include "toolkit/text.h"

namespace toolkit {

namespace {

// Upper bound for rows_, the number of entry rows drawn per page, whatever the geometry's height.
constexpr int kMaxVisibleRows = 60;

// The six frame characters of one style. scrollColumn says whether the frame also gets the track,
// the marker and the scroll-column corners, one column right of the right edge.
struct FrameChars {
  char horizontal, vertical, topLeft, topJoint, bottomLeft, bottomJoint;
  bool scrollColumn;  // track, marker and the two scroll-column corners
};

// Styles 1 and 2 give line characters, and only style 2 gives a scroll column. Any other value, 0
// included, frames the window in blanks.
FrameChars CharsFor(int style) {
  switch (style) {
    case 1:
      return {'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9', false};
    case 2:
      return {'\xCD', '\xBA', '\xC9', '\xCB', '\xC8', '\xCA', true};
    default:
      return {' ', ' ', ' ', ' ', ' ', ' ', false};
  }
}

constexpr char kTrack = '\xB3';
constexpr char kMarker = '\xF0';
constexpr char kScrollTop = '\xB8';
constexpr char kScrollBottom = '\xBE';

// Ceiling of a / b for positive b.
int CeilDiv(int a, int b) {
  // Gives zero for a non-positive a, so an empty list has no pages; e.g. CeilDiv(10, 9) is 2 and
  // CeilDiv(9, 9) is 1.
  return a <= 0 ? 0 : (a + b - 1) / b;
}

// Holds a pick list's running state over the caller's params, which it reads live and writes back
// (geometry.left, currentRow), so changes made by an extra-key handler show on the next page or
// restart.
class Window {
 public:
  Window(Console& console, ListWindowParams& params) : console_(console), p_(params) {}

  // Redraws the page before every key. A kRestart leaves the inner loop through the break after
  // the switch, so Start redraws the frame and re-reads currentRow; kChosen and kClosed clear the
  // screen and return.
  ListWindowResult Run() {
    for (;;) {
      Start();
      for (;;) {
        ShowPage();
        KeyCode key = console_.GetKey();
        switch (Act(key)) {
          case Next::kStay:
            continue;
          case Next::kRestart:
            break;
          case Next::kChosen:
            console_.Cls();
            return {true, highlighted_};
          case Next::kClosed:
            console_.Cls();
            return {false, 0};
        }
        break;  // restart
      }
    }
  }

 private:
  enum class Next { kStay, kRestart, kChosen, kClosed };

  // In graphics mode only the foreground is set, and the background is left as it is.
  void NormalColours() {
    if (p_.graphicsMode) {
      console_.Color(p_.foreground);
    } else {
      console_.Color(p_.foreground, p_.background);
    }
  }

  void Start() {
    WindowGeometry& g = p_.geometry;
    // A window that would reach past column 78 is moved so its right edge lands on 79; e.g. left
    // 70, width 20 becomes left 59. The next check keeps a wide window from starting left of
    // column 1.
    if (g.left + g.width > 78) g.left = 79 - g.width;
    if (g.left < 1) g.left = 1;
    // Called before drawing, so its output ends up behind the frame.
    if (p_.beforeFrame) p_.beforeFrame();
    NormalColours();
    DrawFrame();
    if (!p_.title.empty()) {
      console_.PutText(g.top, p_.titleColumn > 0 ? p_.titleColumn : g.left + 2, p_.title);
    }
    // One row of the height belongs to the frame, so height 10 gives 9 entry rows.
    rows_ = std::clamp(g.height - 1, 1, kMaxVisibleRows);
    // Keeps the highlight on an existing entry; with no entries it still sits on 1.
    highlighted_ = std::clamp(p_.currentRow, 1, std::max(p_.count, 1));
    // The freshly drawn frame has a plain track, so the marker to erase is reset to the first row.
    previousMarker_ = 1;
  }

  void DrawFrame() {
    const WindowGeometry& g = p_.geometry;
    FrameChars c = CharsFor(g.style);
    // The top and bottom lines span width characters; the corners are drawn over their ends
    // afterwards.
    std::string horizontal(static_cast<std::size_t>(std::max(g.width, 0)), c.horizontal);
    console_.PutText(g.top, g.left, horizontal);
    console_.PutText(g.top + g.height, g.left, horizontal);
    // Each inner row is blanked between the two side edges, the right one at left + width, and in
    // style 2 it also gets the track column.
    std::string inside = std::string(1, c.vertical) +
                         std::string(static_cast<std::size_t>(std::max(g.width - 1, 0)), ' ') +
                         c.vertical;
    if (c.scrollColumn) inside += kTrack;
    for (int row = g.top + 1; row < g.top + g.height; ++row) console_.PutText(row, g.left, inside);
    console_.PutText(g.top, g.left, std::string(1, c.topLeft));
    console_.PutText(g.top, g.left + g.width, std::string(1, c.topJoint));
    console_.PutText(g.top + g.height, g.left, std::string(1, c.bottomLeft));
    console_.PutText(g.top + g.height, g.left + g.width, std::string(1, c.bottomJoint));
    if (c.scrollColumn) {
      console_.PutText(g.top, g.left + g.width + 1, std::string(1, kScrollTop));
      console_.PutText(g.top + g.height, g.left + g.width + 1, std::string(1, kScrollBottom));
    }
  }

  // Pages are 1-based: with 9 rows, entry 10 is on page 2, whose First() is 10. First treats page
  // 0 as page 1.
  int Page() const { return CeilDiv(highlighted_, rows_); }
  int Pages() const { return CeilDiv(p_.count, rows_); }
  int First() const { return (std::max(Page(), 1) - 1) * rows_ + 1; }

  void ShowPage() {
    const WindowGeometry& g = p_.geometry;
    NormalColours();
    if (CharsFor(g.style).scrollColumn) {
      int marker = 1;
      if (p_.count > 0) {
        // The marker's row in the track is the highlight's share of the list scaled to rows_.
        // Entry 30 of 100 with 9 rows gives 2.7, rounded to 3; entry 1 gives 0, which is raised to
        // 1.
        marker =
            static_cast<int>(std::nearbyint(static_cast<double>(highlighted_) / p_.count * rows_));
        if (marker < 1) marker = 1;
      }
      // The previous marker is first overwritten with track, so only one marker is shown at a
      // time.
      console_.PutText(g.top + previousMarker_, g.left + g.width + 1, std::string(1, kTrack));
      console_.PutText(g.top + marker, g.left + g.width + 1, std::string(1, kMarker));
      previousMarker_ = marker;
    }
    const int first = First();
    const int textWidth = std::max(g.width - 1, 0);
    for (int j = 1; j <= rows_; ++j) {
      int k = first + j - 1;
      std::string text(static_cast<std::size_t>(textWidth), ' ');
      // Rows past count stay blank, which clears what a fuller page left there.
      if (k <= p_.count && p_.rowText) text = FitWidth(p_.rowText(k), textWidth);
      int fg, bg;
      // In graphics mode the highlight is a different foreground on background 0. In text mode it
      // swaps foreground and background, and only on an existing entry.
      if (p_.graphicsMode) {
        fg = k == highlighted_ ? p_.foreground : p_.background;
        bg = 0;
      } else if (k == highlighted_ && k <= p_.count) {
        fg = p_.background;
        bg = p_.foreground;
      } else {
        fg = p_.foreground;
        bg = p_.background;
      }
      console_.PutText(g.top + j, g.left + 1, text, fg, bg);
    }
    // Leaves the console in the window's normal colours for whatever draws next.
    NormalColours();
  }

  Next Act(KeyCode key) {
    const int count = p_.count;
    switch (key) {
      case keys::kUp:
        if (highlighted_ > 1) --highlighted_;
        return Next::kStay;
      case keys::kDown:
        if (highlighted_ + 1 <= count) ++highlighted_;
        return Next::kStay;
      case keys::kPgUp:
        // Moves a whole page up and keeps the position within the page; on page 1 nothing happens.
        if (Page() > 1) highlighted_ -= rows_;
        return Next::kStay;
      case keys::kPgDn:
        // Stops at the last entry when the next page is shorter.
        if (Page() < Pages()) highlighted_ = std::min(highlighted_ + rows_, count);
        return Next::kStay;
      case keys::kHome:
        highlighted_ = 1;
        return Next::kStay;
      case keys::kEnd:
        // At least 1, so an empty list keeps a valid highlight.
        highlighted_ = std::max(count, 1);
        return Next::kStay;
      case keys::kLeft:
      case keys::kRight: {
        // Jumps to a third or to two thirds of the current page. With 9 rows and the page starting
        // at 10, Left goes to 13 and Right to 16, but only if that entry exists.
        int target = First() + (key == keys::kLeft ? rows_ / 3 : rows_ * 2 / 3);
        if (target <= count) highlighted_ = target;
        return Next::kStay;
      }
      case keys::kEnter:
        // Enter does nothing on an empty list; otherwise the choice is written back to currentRow
        // before returning.
        if (count < 1) return Next::kStay;
        p_.currentRow = highlighted_;
        return Next::kChosen;
      case keys::kEsc:
      case keys::kWindowClose:
        return Next::kClosed;
      default:
        break;
    }
    // Keys the window does not use go to the caller's handler, if there is one. kRedraw and
    // kNotHandled both just stay, since the page is redrawn after every key anyway.
    if (!p_.extraKey) return Next::kStay;
    switch (p_.extraKey(key, highlighted_, p_)) {
      case ExtraKeyAction::kRestart:
        return Next::kRestart;
      case ExtraKeyAction::kClose:
        return Next::kClosed;
      case ExtraKeyAction::kRedraw:
      case ExtraKeyAction::kNotHandled:
        break;
    }
    return Next::kStay;
  }

  Console& console_;
  ListWindowParams& p_;
  int rows_ = 1;
  int highlighted_ = 1;
  int previousMarker_ = 1;
};

}  // namespace

// The Window exists only for this call, and its state is dropped once Run returns.
ListWindowResult ListWindow(Console& console, ListWindowParams& params) {
  return Window(console, params).Run();
}

// Splits at the first dot: "readme.txt" gives README fitted to 8 columns, ".", then TXT fitted to
// 3. For "a.tar.gz" the extension is "TAR.GZ", cut to three columns; a name without a dot gets a
// blank extension.
std::string FormatFileName(std::string_view name) {
  std::string upper = UpperTrim(name);
  std::size_t dot = upper.find('.');
  std::string base = dot == std::string::npos ? upper : upper.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : upper.substr(dot + 1);
  return FitWidth(base, 8) + "." + FitWidth(extension, 3);
}

}  // namespace toolkit
