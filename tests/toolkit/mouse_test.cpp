// The mouse on the terminal: SGR reports decoded among the keys, turned
// into display points, and reporting switched on by a screen and off on
// every way the terminal is given back.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include "toolkit/backends/key_decoder.h"
#include "toolkit/backends/terminal.h"
#include "toolkit/display.h"

namespace toolkit {
namespace {

using Action = MouseEvent::Action;

TEST(MouseTest, SgrReportsAreParsed) {
  struct Case {
    const char* sequence;
    std::optional<TerminalMouse> want;
  };
  const Case cases[] = {
      {"\x1B[<0;12;5M", TerminalMouse{Action::kPress, 0, 12, 5}},
      {"\x1B[<1;1;1M", TerminalMouse{Action::kPress, 1, 1, 1}},
      {"\x1B[<2;80;30M", TerminalMouse{Action::kPress, 2, 80, 30}},
      {"\x1B[<16;3;4M", TerminalMouse{Action::kPress, 0, 3, 4}},  // with Ctrl
      {"\x1B[<64;7;8M", TerminalMouse{Action::kWheelUp, 0, 7, 8}},
      {"\x1B[<65;7;8M", TerminalMouse{Action::kWheelDown, 0, 7, 8}},
      {"\x1B[<0;12;5m", std::nullopt},   // release
      {"\x1B[<32;12;5M", std::nullopt},  // motion with a button down
      {"\x1B[<66;7;8M", std::nullopt},   // wheel to the side
      {"\x1B[<0;0;5M", std::nullopt},    // no such cell
      {"\x1B[<0;12M", std::nullopt},
      {"\x1B[<0;1;2;3M", std::nullopt},
      {"\x1B[0;12;5M", std::nullopt},
      {"\x1B[<0;a;5M", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSgrMouse(c.sequence), c.want) << c.sequence + 1;
}

TEST(MouseTest, DecoderHandsReportsOutBetweenKeys) {
  KeyDecoder decoder;
  decoder.Feed("a\x1B[<0;12;5M\x1B[<0;12;5mb\x1B[<65;2", 0);
  decoder.Feed(";3M", 1);  // a report split over two reads
  std::vector<KeyCode> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  EXPECT_EQ(keys, (std::vector<KeyCode>{'a', keys::kMouse, 'b', keys::kMouse}));
  EXPECT_EQ(decoder.PopMouse(), (TerminalMouse{Action::kPress, 0, 12, 5}));
  EXPECT_EQ(decoder.PopMouse(), (TerminalMouse{Action::kWheelDown, 0, 2, 3}));
  EXPECT_EQ(decoder.PopMouse(), std::nullopt);
  EXPECT_FALSE(decoder.Waiting());
}

// The program side of a pseudo terminal.
class MouseTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 30;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  }
  void TearDown() override {
    ::close(master);
    ::close(slave);
  }
  std::string Drain() {
    std::string out;
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  int master = -1, slave = -1;
};

constexpr char kOn[] = "\x1B[?1000h\x1B[?1006h";
constexpr char kOff[] = "\x1B[?1006l\x1B[?1000l";

TEST_F(MouseTerminalTest, ReportingOnForAScreenOffOnEveryWayOut) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  {
    TerminalBackend terminal(slave, slave, false);
    EXPECT_FALSE(Has(Drain(), kOn));  // off until a screen asks
    terminal.Present(display);
    terminal.SetMouseReporting(true);
    EXPECT_TRUE(Has(Drain(), kOn));

    const std::string click = "\x1B[<0;8;2M";
    ASSERT_EQ(::write(master, click.data(), click.size()), static_cast<ssize_t>(click.size()));
    EXPECT_EQ(terminal.ReadKey(), keys::kMouse);
    EXPECT_EQ(terminal.TakeMouse(), (MouseEvent{Action::kPress, 0, 60, 24}));
    EXPECT_EQ(terminal.TakeMouse(), std::nullopt);

    // A child program gets the terminal without it, and it comes back.
    terminal.RunShellCommand("true");
    const std::string around = Drain();
    ASSERT_TRUE(Has(around, kOff));
    EXPECT_TRUE(Has(around.substr(around.find(kOff)), kOn));

    // A report from outside the screen is no key: the next key comes.
    const std::string outside = "\x1B[<0;81;2Mx";
    ASSERT_EQ(::write(master, outside.data(), outside.size()),
              static_cast<ssize_t>(outside.size()));
    EXPECT_EQ(terminal.ReadKey(), 'x');
    EXPECT_EQ(terminal.TakeMouse(), std::nullopt);

    terminal.SetMouseReporting(false);
    EXPECT_TRUE(Has(Drain(), kOff));
    terminal.SetMouseReporting(true);
    Drain();
  }  // the destructor gives the terminal back
  EXPECT_TRUE(Has(Drain(), kOff));
}

}  // namespace
}  // namespace toolkit
