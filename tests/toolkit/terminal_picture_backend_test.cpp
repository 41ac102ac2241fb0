// The terminal backend and a terminal that shows sixel pictures, over a
// pseudo-terminal: the graphics screen with a drawn grid asks the terminal
// once, keys typed around the reply stay keys, the screen is shown as the
// composed picture, a terminal cell tells which pixel it shows, and going
// back to a text screen takes the picture away. Inside tmux nothing is
// asked.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "pixel_terminal.h"
#include "toolkit/backends/terminal.h"
#include "toolkit/picture.h"

namespace toolkit {
namespace {

// Reads what the program side writes, all the time (a picture is larger
// than the pseudo-terminal's buffer), and hands it out on request.
class Reader {
 public:
  explicit Reader(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  ~Reader() {
    stop_ = true;
    thread_.join();
  }
  // Everything written until the program has been quiet for a moment.
  std::string Take() {
    std::size_t seen = ~std::size_t{0};
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      std::lock_guard<std::mutex> lock(mutex_);
      if (got_.size() == seen) break;
      seen = got_.size();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    out.swap(got_);
    return out;
  }

 private:
  void Run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      got_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  int fd_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string got_;
  std::thread thread_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

Display MapLikeScreen() {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  display.SetPixelGrid(PixelGrid{0, 0, 64, 64, 7});
  for (int r = 0; r < 64; ++r) {
    for (int c = 0; c < 64; ++c) display.Box(7 * c, 7 * r, 7 * c + 5, 7 * r + 5, 7);
  }
  display.FilledBox(7 * 5, 7 * 5, 7 * 5 + 5, 7 * 5 + 5, 12);
  Cell text;
  text.fg = 15;
  text.ch = 'P';
  display.Put(1, 59, text);
  return display;
}

class TerminalPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 31;
    size.ws_xpixel = 640;
    size.ws_ypixel = 496;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  }
  void TearDown() override {
    ::close(master);
    ::close(slave);
  }
  int master = -1, slave = -1;
  ScopedEnv graphics_{"VORN_GRAPHICS", nullptr};
  ScopedEnv sty_{"STY", nullptr};
  ScopedEnv term_{"TERM", "xterm"};
};

TEST_F(TerminalPictureTest, ASixelTerminalShowsThePictureAndKeysStayKeys) {
  ScopedEnv tmux("TMUX", nullptr);
  Reader reader(master);
  TerminalBackend terminal(slave, slave, false);
  reader.Take();
  Display display = MapLikeScreen();
  // The terminal's answer (xterm -ti vt340) with keys typed around it.
  const std::string typed = std::string("a") + "\x1B[?63;1;2;4;6;9;15;16;22;28c" + "b";
  ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  terminal.Present(display);
  const std::string out = reader.Take();
  const std::size_t asked = out.find("\x1B[c");
  ASSERT_NE(asked, std::string::npos) << "no device attributes query";
  testing::PixelTerminal screen(80, 31, 8, 16);
  screen.Feed(out.substr(asked + 3));
  ASSERT_TRUE(screen.errors.empty()) << screen.errors.front();
  EXPECT_TRUE(screen.Region(640, 480) == ComposeGraphicsScreen(display));
  EXPECT_EQ(screen.scrolls, 0);
  EXPECT_EQ(terminal.ReadKey(), 'a');
  EXPECT_EQ(terminal.ReadKey(), 'b');

  // A terminal cell stands for the pixels under it.
  TerminalRenderer::Spot spot;
  ASSERT_TRUE(terminal.SpotAt(3, 6, spot));
  EXPECT_EQ(spot.x, 44);
  EXPECT_EQ(spot.y, 40);
  EXPECT_EQ(spot.row, 3);
  EXPECT_EQ(spot.column, 6);
  EXPECT_FALSE(terminal.SpotAt(31, 1, spot));  // the spare row

  // A change sends a small part of the picture, and nothing is asked again.
  display.FilledBox(7 * 5, 7 * 5, 7 * 5 + 5, 7 * 5 + 5, 7);
  terminal.Present(display);
  const std::string update = reader.Take();
  EXPECT_EQ(update.find("\x1B[c"), std::string::npos);
  EXPECT_LT(update.size(), 1000u);
  screen.Feed(update);
  EXPECT_TRUE(screen.Region(640, 480) == ComposeGraphicsScreen(display));

  // A text screen again: the screen is cleared and drawn as text.
  display.SetMode(ScreenKind::kText, 80, 25);
  terminal.Present(display);
  const std::string text = reader.Take();
  EXPECT_NE(text.find("\x1B[2J"), std::string::npos);
  EXPECT_EQ(text.find("\x1BP"), std::string::npos);
}

TEST_F(TerminalPictureTest, InsideTmuxNothingIsAskedAndTheTextMapShows) {
  ScopedEnv tmux("TMUX", "/tmp/tmux-0/default,1,0");
  winsize size{};
  size.ws_col = 88;
  size.ws_row = 32;
  ASSERT_EQ(::ioctl(slave, TIOCSWINSZ, &size), 0);
  Reader reader(master);
  TerminalBackend terminal(slave, slave, false);
  reader.Take();
  Display display = MapLikeScreen();
  terminal.Present(display);
  const std::string out = reader.Take();
  EXPECT_EQ(out.find("\x1B[c"), std::string::npos);
  EXPECT_EQ(out.find("\x1B_G"), std::string::npos);
  EXPECT_NE(out.find("\xE2\x96\x80"), std::string::npos);  // half blocks
  TerminalRenderer::Spot spot;
  ASSERT_TRUE(terminal.SpotAt(3, 6, spot));  // grid cell 5,4
  EXPECT_EQ(spot.x, 38);
  EXPECT_EQ(spot.y, 31);
}

}  // namespace
}  // namespace toolkit
