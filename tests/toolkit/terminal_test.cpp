/*
 * Drives TerminalBackend and RunInteractiveProgram through real pseudo terminals. The fixture
 * opens an 80 x 25 pty pair and gives its slave side to the backend for both input and output;
 * what the backend wrote is read from the master side with Drain and interpreted by a VtScreen,
 * and keys are typed by writing to the master. The tests check that raw mode and the alternate
 * screen are taken and given back, that a shell command gets the normal mode, and that a resize is
 * picked up through SIGWINCH. Forked children show how the program wrapper ends on a fatal error,
 * a normal return, or without any terminal.
 */
#include "toolkit/backends/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "temp_folder.h"
#include "toolkit/backends/program_main.h"
#include "toolkit/console.h"
#include "toolkit/fatal.h"
#include "vt_screen.h"

namespace toolkit {
namespace {

// Everything the program side wrote so far (waits briefly for more).
std::string Drain(int fd, int waitMs = 100) {
  std::string out;
  pollfd p{fd, POLLIN, 0};
  // Reads until poll sees nothing for waitMs, so each call lasts at least that long after the last
  // byte; end of file or an error stops it early.
  while (::poll(&p, 1, waitMs) > 0) {
    char buffer[4096];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

void Send(int fd, std::string_view bytes) {
  // A short write fails the test, but an ASSERT in a void helper only returns from the helper.
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    // The winsize tells the backend it has 80 x 25; the slave's settings are saved before the
    // backend changes them, for the restore check.
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
  }
  void TearDown() override {
    ::close(master);
    ::close(slave);
  }
  int master = -1, slave = -1;
  termios before{};
};

TEST_F(TerminalTest, TakesTheTerminalAndGivesItBack) {
  {
    TerminalBackend terminal(slave, slave, false);
    termios raw{};
    ::tcgetattr(slave, &raw);
    EXPECT_FALSE(raw.c_lflag & ICANON);
    EXPECT_FALSE(raw.c_lflag & ECHO);
    EXPECT_FALSE(raw.c_iflag & IXON);  // Ctrl-S arrives as a key
    testing::VtScreen vt(80, 25);
    vt.Feed(Drain(master));
    EXPECT_TRUE(vt.alternate);
    EXPECT_FALSE(vt.cursorVisible);
  }  // the destructor gives the terminal back
  // A fresh VtScreen is put in the state the backend left (alternate screen, hidden cursor), so
  // the checks see only what the destructor wrote.
  testing::VtScreen vt(80, 25);
  vt.alternate = true;
  vt.cursorVisible = false;
  vt.Feed(Drain(master));
  EXPECT_FALSE(vt.alternate);
  EXPECT_TRUE(vt.cursorVisible);
  termios after{};
  ::tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST_F(TerminalTest, KeysAndScreenThroughARealTerminal) {
  TerminalBackend terminal(slave, slave, false);
  Display display;
  Console console(display, terminal);
  console.Color(15, 1);
  console.Cls();
  console.Print("Hello \xC9\xCD\xBB");
  // ESC O P is an F1 sequence; once GetKey has read it, Drain collects the screen output written
  // so far.
  Send(master, "\x1BOP");
  EXPECT_EQ(console.GetKey(), keys::kF1);
  testing::VtScreen vt(80, 25);
  vt.Feed(Drain(master));
  EXPECT_EQ(vt.Row(1).substr(0, 15), "Hello ╔═╗");
  EXPECT_EQ(vt.At(1, 1).bg, "44");
  Send(master, "\x1B");  // a lone Esc, resolved by the timeout
  EXPECT_EQ(console.GetKey(), keys::kEsc);
  // Two keys in one write: after F12's sequence is decoded, the 'a' must still be waiting.
  Send(master, "\x1B[24~a");
  EXPECT_EQ(console.GetKey(), keys::kF12);
  EXPECT_TRUE(terminal.KeyWaiting());
  EXPECT_EQ(console.GetKey(), 'a');
}

TEST_F(TerminalTest, ShellCommandGetsTheNormalTerminalAndTheScreenComesBack) {
  testing::TempFolder folder;
  TerminalBackend terminal(slave, slave, false);
  Display display;
  Console console(display, terminal);
  console.PutText(3, 3, "kept");
  console.Present();
  Drain(master);
  const std::string target = (folder.Path() / "it ran").string();
  // The command writes stty -a into the temp folder, quoted because the name holds a space, and
  // exits 7, which RunCommand returns.
  int status = console.RunCommand("stty -a > " + std::string("'") + target + "'; exit 7");
  EXPECT_EQ(status, 7);
  // The child saw a terminal in its normal (canonical, echoing) mode.
  std::string stty = folder.Read("it ran");
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo"), std::string::npos);
  // Left the alternate screen for the child, came back and repainted all.
  std::string bytes = Drain(master);
  // Leaving the alternate screen (1049l) must come before returning (1049h); the VtScreen is fed
  // only from the return on, so "kept" proves a repaint after the child.
  std::size_t left = bytes.find("\x1B[?1049l");
  std::size_t back = bytes.find("\x1B[?1049h");
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(back, std::string::npos);
  EXPECT_LT(left, back);
  testing::VtScreen vt(80, 25);
  vt.Feed(bytes.substr(back));
  EXPECT_EQ(vt.Row(3).substr(2, 4), "kept");
}

TEST_F(TerminalTest, ResizeRepaintsForTheNewSize) {
  TerminalBackend terminal(slave, slave, false);
  Display display;
  Console console(display, terminal);
  console.PutText(25, 1, "bottom row");
  console.Present();
  Drain(master);
  winsize small{};
  small.ws_col = 70;
  small.ws_row = 20;
  ::ioctl(master, TIOCSWINSZ, &small);
  ::raise(SIGWINCH);  // the pty is not our controlling terminal
  // A typed key lets GetKey return after the signal; the repaint for 70 x 20 ends with the
  // small-terminal note in row 20.
  Send(master, "x");
  EXPECT_EQ(console.GetKey(), 'x');
  testing::VtScreen vt(70, 20);
  vt.Feed(Drain(master));
  EXPECT_EQ(vt.Row(20).substr(0, 12), "Terminal 70x");
}

// Runs RunInteractiveProgram in a child on a new pseudo terminal.
struct ChildRun {
  int status = -1;
  bool waitedForKey = false;  // still running before the keys were sent
  std::string output;
};

// Forks on a new 80 x 25 pty and runs the body in the child; the parent drains for half a second,
// records whether the child is still alive, types the keys, and collects output until and after it
// exits. status stays -1 if fork fails or the child does not exit normally.
ChildRun RunOnPty(const std::function<int(Machine&)>& body, std::string_view keys) {
  ChildRun run;
  int master = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  // _exit ends the child without running the exit handlers it copied from the test process.
  if (pid == 0) ::_exit(RunInteractiveProgram(body));
  if (pid < 0) return run;
  // Answer once the program waits.
  std::string output = Drain(master, 500);
  int early = 0;
  run.waitedForKey = ::waitpid(pid, &early, WNOHANG) == 0;
  if (!keys.empty()) ::write(master, keys.data(), keys.size());
  output += Drain(master, 500);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  output += Drain(master, 50);
  ::close(master);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.output = output;
  return run;
}

TEST(ProgramMainTest, FatalErrorRestoresReportsAndWaitsForAKey) {
  ChildRun run = RunOnPty(
      [](Machine& machine) -> int {
        machine.console.Print("working");
        machine.console.Present();
        throw FatalError("File not found");
      },
      "k");
  // A FatalError makes the wrapper leave the alternate screen, print the message on the normal
  // screen, wait for a key and exit with 1.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.waitedForKey);
  std::size_t left = run.output.rfind("\x1B[?1049l");
  std::size_t message = run.output.find("File not found\r");
  ASSERT_NE(message, std::string::npos) << run.output;
  EXPECT_LT(left, message);  // printed on the normal screen
  EXPECT_NE(run.output.find("\nHit any key to return to system", message), std::string::npos);
}

TEST(ProgramMainTest, NormalEndReturnsTheBodysStatus) {
  ChildRun run =
      RunOnPty([](Machine& machine) { return machine.console.GetKey() == 'z' ? 5 : 6; }, "z");
  EXPECT_EQ(run.status, 5);
  EXPECT_NE(run.output.find("\x1B[?1049l"), std::string::npos);
}

TEST(ProgramMainTest, WithoutAnyTerminalItSaysSoAndExits2) {
  // Standard input and output go to /dev/null and standard error to this pipe, so the message can
  // be read while no terminal is reachable.
  int errPipe[2];
  ASSERT_EQ(::pipe(errPipe), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();  // no controlling terminal, so /dev/tty cannot open
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(errPipe[1], 2);
    ::_exit(RunInteractiveProgram([](Machine&) { return 0; }));
  }
  ::close(errPipe[1]);
  std::string message = Drain(errPipe[0], 2000);
  ::close(errPipe[0]);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  // Exit status 2, with a message saying a terminal is needed on standard error.
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_NE(message.find("needs a terminal"), std::string::npos) << message;
}

}  // namespace
}  // namespace toolkit
