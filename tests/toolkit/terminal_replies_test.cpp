// The graphics queries' replies as real terminals send them, alone, split
// over several reads, mixed with keys typed meanwhile, and late: every
// reply is recognised and dropped, every key stays a key.
#include "toolkit/backends/terminal_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/backends/key_decoder.h"
#include "toolkit/keys.h"

namespace toolkit {
namespace {

namespace k = keys;

// Replies to GraphicsProbe::Query, as the terminals send them. The xterm
// and tmux ones were read from xterm 379 and tmux 3.3a on this system;
// xterm answers neither the kitty query nor CSI 16 t / 14 t (its default
// disallowedWindowOps), so its cell size comes from the window's pixels.
constexpr char kXtermPlain[] = "\x1B[?64;1;2;6;9;15;16;17;18;21;22;28c";
// Unlike the plain reply, this device-attributes list holds parameter 4, which the cases below
// expect to mean sixel support.
constexpr char kXtermVt340[] = "\x1B[?63;1;2;4;6;9;15;16;22;28c";
constexpr char kTmux[] = "\x1B[?1;2c";
// Three replies in one read: CSI 6;h;w t gives the cell size and CSI 4;h;w t the area, height
// first, as the expected 8 x 16 cells and 640 x 512 area show.
constexpr char kMlterm[] = "\x1B[6;16;8t\x1B[4;512;640t\x1B[?63;1;2;3;4;7;29c";
// The graphics APC with i=31 and OK marks kitty graphics; the area and cell replies then give 1280
// x 720 and 10 x 20.
constexpr char kKitty[] = "\x1B_Gi=31;OK\x1B\\\x1B[6;20;10t\x1B[4;720;1280t\x1B[?62;c";
// A terminal that knows the APC but has no kitty graphics says so.
constexpr char kKittyRefused[] = "\x1B_Gi=31;ENOTSUPPORTED:no graphics\x1B\\\x1B[?62;22c";

// One read from the terminal: its bytes and the clock, in milliseconds, when they arrive.
struct Chunk {
  std::string bytes;
  std::uint64_t atMs;
};

// What one case expects: the keys decoded and each GraphicsProbe field, with sizes left at 0 where
// no reply gave them.
struct Case {
  const char* name;
  std::vector<Chunk> chunks;
  std::uint64_t endMs;  // the clock when the keys are read
  bool answered, kitty, sixel;
  int cellWidth, cellHeight, areaWidth, areaHeight;
  std::vector<KeyCode> keys;
};

TEST(TerminalReplies, RealRepliesAndTypedKeys) {
  const Case cases[] = {
      {"xterm", {{kXtermPlain, 10}}, 600, true, false, false, 0, 0, 0, 0, {}},
      {"xterm -ti vt340", {{kXtermVt340, 10}}, 600, true, false, true, 0, 0, 0, 0, {}},
      {"mlterm", {{kMlterm, 10}}, 600, true, false, true, 8, 16, 640, 512, {}},
      {"kitty", {{kKitty, 10}}, 600, true, true, false, 10, 20, 1280, 720, {}},
      {"no kitty graphics", {{kKittyRefused, 10}}, 600, true, false, false, 0, 0, 0, 0, {}},
      {"tmux", {{kTmux, 10}}, 600, true, false, false, 0, 0, 0, 0, {}},
      {"no reply at all", {}, 600, false, false, false, 0, 0, 0, 0, {}},
      {"keys before, between and after",
       {{"a\x1B[A", 5},
        {std::string("\x1B_Gi=31;OK\x1B\\") + "b\x1B[6;20;10t\r" + "\x1B[?62;c\x1B[C", 20}},
       600,
       true,
       true,
       false,
       10,
       20,
       0,
       0,
       {'a', k::kUp, 'b', k::kEnter, k::kRight}},
      {"a reply split over reads",
       {{"\x1B", 10},
        {"[?63;1;2;", 11},
        {"4;6c", 12},
        {"\x1B_Gi=3", 13},
        {"1;OK\x1B", 14},
        {"\\x", 15}},
       600,
       true,
       true,
       true,
       0,
       0,
       0,
       0,
       {'x'}},
      {"Esc and Alt keys typed while waiting",
       {{"\x1B", 10}, {"\x1Bm", 100}, {kXtermVt340, 200}, {"\x1B", 300}},
       600,
       true,
       false,
       true,
       0,
       0,
       0,
       0,
       {k::kEsc, k::kAltM, k::kEsc}},
      {"a late reply after keys",
       {{"q", 10}, {kXtermVt340, 900}, {"w", 901}},
       1000,
       true,
       false,
       true,
       0,
       0,
       0,
       0,
       {'q', 'w'}},
  };
  // Each case wires the pieces as the backend does: ReplyFilter passes key bytes with their time
  // to KeyDecoder and hands complete replies, through TakeReplies, to GraphicsProbe.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplyFilter filter;
    KeyDecoder decoder;
    GraphicsProbe probe;
    const auto take = [&](const ReplyFilter::Keys& keys) {
      if (!keys.bytes.empty()) decoder.Feed(keys.bytes, keys.atMs);
      for (const TerminalReply& reply : filter.TakeReplies()) probe.Take(reply);
    };
    for (const Chunk& chunk : c.chunks) {
      // Time passes between reads as it does for the backend.
      take(filter.Tick(chunk.atMs));
      // KeyDecoder has its own Esc timeout and must be ticked on the same clock.
      decoder.Tick(chunk.atMs);
      take(filter.Feed(chunk.bytes, chunk.atMs));
    }
    // A last tick at endMs gives up anything still held; afterwards every case expects -1 from
    // MillisecondsUntilTimeout, as nothing is left waiting.
    take(filter.Tick(c.endMs));
    decoder.Tick(c.endMs);
    std::vector<KeyCode> keys;
    while (decoder.HasKey()) keys.push_back(decoder.PopKey());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(probe.answered, c.answered);
    EXPECT_EQ(probe.kitty, c.kitty);
    EXPECT_EQ(probe.sixel, c.sixel);
    EXPECT_EQ(probe.cellWidth, c.cellWidth);
    EXPECT_EQ(probe.cellHeight, c.cellHeight);
    EXPECT_EQ(probe.areaWidth, c.areaWidth);
    EXPECT_EQ(probe.areaHeight, c.areaHeight);
    EXPECT_EQ(filter.MillisecondsUntilTimeout(c.endMs), -1);
  }
}

TEST(TerminalReplies, AnEscapeThatCanOnlyBeAReplyWaitsLongerThanOneThatMayBeAKey) {
  ReplyFilter filter;
  // ESC [ could still start a key, so it is held for kHoldMs and then released as key bytes; ESC [
  // ? 6 can only be a reply, so it waits kReplyHoldMs, is still held at 300 ms, and the rest at
  // 400 completes one reply.
  EXPECT_TRUE(filter.Feed("\x1B[", 100).bytes.empty());
  EXPECT_EQ(filter.MillisecondsUntilTimeout(100), ReplyFilter::kHoldMs);
  EXPECT_EQ(filter.Tick(100 + ReplyFilter::kHoldMs).bytes, "\x1B[");
  EXPECT_TRUE(filter.Feed("\x1B[?6", 200).bytes.empty());
  EXPECT_EQ(filter.MillisecondsUntilTimeout(200), ReplyFilter::kReplyHoldMs);
  EXPECT_TRUE(filter.Tick(300).bytes.empty());
  filter.Feed("2c", 400);
  EXPECT_EQ(filter.TakeReplies().size(), 1u);
}

TEST(TerminalReplies, TheChoiceFollowsTheSettingThenTheTerminal) {
  GraphicsProbe sixel;
  sixel.sixel = true;
  GraphicsProbe both = sixel;
  both.kitty = true;
  const GraphicsProbe none;
  struct Case {
    const char* setting;
    const GraphicsProbe& probe;
    PictureProtocol want;
    bool known;
  };
  // Unset, empty or "auto" lets the probe decide, kitty before sixel, else text; a named protocol
  // wins even when the probe found nothing; an unknown word is marked not known and falls back to
  // the probe.
  const Case cases[] = {
      {nullptr, none, PictureProtocol::kText, true},
      {"auto", sixel, PictureProtocol::kSixel, true},
      {"", both, PictureProtocol::kKitty, true},
      {"sixel", both, PictureProtocol::kSixel, true},
      {"kitty", none, PictureProtocol::kKitty, true},
      {"text", both, PictureProtocol::kText, true},
      {"pictures", sixel, PictureProtocol::kSixel, false},
  };
  for (const Case& c : cases) {
    const GraphicsSetting setting = ParseGraphicsSetting(c.setting);
    EXPECT_EQ(setting.known, c.known) << (c.setting ? c.setting : "(unset)");
    EXPECT_EQ(ChooseProtocol(setting, c.probe), c.want) << (c.setting ? c.setting : "(unset)");
  }
  // True when the first or second argument is non-empty or the third is a multiplexer's terminal
  // type; an empty string counts like a null one.
  EXPECT_TRUE(InsideMultiplexer("/tmp/tmux-0/default,1,0", nullptr, "xterm-256color"));
  EXPECT_TRUE(InsideMultiplexer(nullptr, "1234.pts-0.host", "xterm"));
  EXPECT_TRUE(InsideMultiplexer(nullptr, nullptr, "screen-256color"));
  EXPECT_TRUE(InsideMultiplexer("", "", "tmux-256color"));
  EXPECT_FALSE(InsideMultiplexer("", nullptr, "xterm-256color"));
  EXPECT_FALSE(InsideMultiplexer(nullptr, nullptr, nullptr));
}

TEST(TerminalReplies, TheCellSizeComesFromTheFirstSourceThatTells) {
  GraphicsProbe cell;
  cell.cellWidth = 10;
  cell.cellHeight = 20;
  cell.areaWidth = 800;
  cell.areaHeight = 600;
  GraphicsProbe area;
  area.areaWidth = 640;
  area.areaHeight = 496;
  const GraphicsProbe none;
  struct Case {
    const GraphicsProbe& probe;
    int columns, rows, pixelWidth, pixelHeight;
    int width, height;
  };
  // Order: the probe's cell size (winning over its area), else area over cells (640/80 = 8, 496/31
  // = 16), else the window pixels over cells, rounded down (484/80 = 6, 407/31 = 13), else 0; with
  // no columns or rows the result is 0 x 0.
  const Case cases[] = {
      {cell, 80, 31, 484, 407, 10, 20},  // CSI 16 t
      {area, 80, 31, 484, 407, 8, 16},   // CSI 14 t over the cells
      {none, 80, 31, 484, 407, 6, 13},   // xterm's window pixels (with its border)
      {none, 80, 31, 0, 0, 0, 0},        // nothing tells
      {area, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const CellPixels got = CellSizeOf(c.probe, c.columns, c.rows, c.pixelWidth, c.pixelHeight);
    EXPECT_EQ(got.width, c.width);
    EXPECT_EQ(got.height, c.height);
  }
}

}  // namespace
}  // namespace toolkit
