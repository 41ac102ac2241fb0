// The terminal's answers to the graphics queries, told apart from keys.
//
// The backend asks once whether the terminal shows pictures: the kitty
// graphics query, the cell size (CSI 16 t), the text area size (CSI 14 t)
// and the primary device attributes (DA1, CSI c) last. Terminals answer in
// order and every one answers DA1, so its reply ends the wait; attribute 4
// in it means sixel graphics. Keys typed meanwhile stay keys, and replies
// that come late (after the wait gave up) are still recognised and dropped.
// Pure: fed bytes and times, tested with tables of real replies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backends/terminal_pictures.h"

namespace toolkit {

struct TerminalReply {
  enum class Kind {
    kDeviceAttributes,  // CSI ? n ; n ... c   (values: the attributes)
    kKittyGraphics,     // APC G ... ; OK ST  (ok: the terminal shows kitty images)
    kCellSize,          // CSI 6 ; height ; width t
    kTextAreaSize,      // CSI 4 ; height ; width t
    kOther,             // another report (CSI ... t, CSI > ... c): dropped
  };
  Kind kind = Kind::kOther;
  std::vector<int> values;
  bool ok = false;
};

// Takes replies out of the bytes the terminal sends; the rest are keys.
class ReplyFilter {
 public:
  // An escape that could still become a reply waits this long for the rest
  // before it is given to the keys; one that can only be a reply (APC,
  // "CSI ?") waits kReplyHoldMs.
  static constexpr int kHoldMs = 25;
  static constexpr int kReplyHoldMs = 500;

  struct Keys {
    std::string bytes;
    std::uint64_t atMs = 0;  // when they arrived
  };
  // Bytes that arrived at `nowMs`; returns the bytes that are keys.
  Keys Feed(std::string_view bytes, std::uint64_t nowMs);
  // Gives up waiting for the rest of a held escape once its time is over.
  Keys Tick(std::uint64_t nowMs);
  // Milliseconds until Tick would release held bytes; -1 when none.
  int MillisecondsUntilTimeout(std::uint64_t nowMs) const;

  bool HasReply() const { return !replies_.empty(); }
  std::vector<TerminalReply> TakeReplies();

 private:
  enum class Scan { kKeys, kReply, kIncomplete };
  Scan ScanEscape(std::string_view s, std::size_t& used, TerminalReply& reply,
                  bool& onlyReply) const;
  Keys Process(std::uint64_t nowMs);

  std::string held_;
  std::uint64_t heldSinceMs_ = 0;
  bool heldOnlyReply_ = false;
  std::vector<TerminalReply> replies_;
};

// What the replies said about the terminal.
struct GraphicsProbe {
  bool answered = false;  // DA1 came: the terminal said all it will say
  bool kitty = false;
  bool sixel = false;
  int cellWidth = 0, cellHeight = 0;  // CSI 16 t
  int areaWidth = 0, areaHeight = 0;  // CSI 14 t

  // The bytes that ask; without the kitty query when `askKitty` is false.
  static std::string Query(bool askKitty);
  void Take(const TerminalReply& reply);
};

// Whether a terminal multiplexer stands between us and the terminal (tmux
// and screen drop pictures): from $TMUX, $STY and $TERM.
bool InsideMultiplexer(const char* tmux, const char* sty, const char* term);

// The choice made from VORN_GRAPHICS ("auto" or unset, "kitty", "sixel",
// "text") and what the terminal said. `known` is false for an unknown
// setting (taken as auto).
struct GraphicsSetting {
  enum class Mode { kAuto, kKitty, kSixel, kText } mode = Mode::kAuto;
  bool known = true;
};
GraphicsSetting ParseGraphicsSetting(const char* value);
PictureProtocol ChooseProtocol(const GraphicsSetting& setting, const GraphicsProbe& probe);

// The terminal's cell size in pixels: CSI 16 t, else CSI 14 t over the
// size in cells, else the window's pixels over the size in cells; 0 x 0
// when nothing tells.
struct CellPixels {
  int width = 0, height = 0;
};
CellPixels CellSizeOf(const GraphicsProbe& probe, int columns, int rows, int pixelWidth,
                      int pixelHeight);

}  // namespace toolkit
