// The terminal backend: raw mode, alternate screen, signals, shell handover.
#include "toolkit/backends/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "toolkit/fatal.h"
#include "toolkit/shell.h"

namespace toolkit {
namespace {

// Taking the terminal: alternate screen, hidden cursor, no auto-wrap,
// modified keys reported (Ctrl-Enter), normal cursor keys.
constexpr char kEnterSequence[] = "\x1B[?1049h\x1B[?7l\x1B[?25l\x1B[>4;1m\x1B[H\x1B[2J";
// Giving it back: mouse reporting off, colours, modified keys, auto-wrap,
// cursor, normal screen.
constexpr char kLeaveSequence[] =
    "\x1B[?1006l\x1B[?1000l\x1B[0m\x1B[>4m\x1B[?7h\x1B[?25h\x1B[?1049l";
// Mouse reporting: button presses and wheel steps, in the SGR form.
constexpr char kMouseOnSequence[] = "\x1B[?1000h\x1B[?1006h";
constexpr char kMouseOffSequence[] = "\x1B[?1006l\x1B[?1000l";

// What a signal handler needs to give the terminal back. Only one terminal
// backend is active at a time.
struct Saved {
  // Atomic so that the exchange in RestoreRaw lets exactly one caller, whether a signal handler or
  // normal code, undo the terminal settings.
  std::atomic<bool> active{false};
  int inFd = -1;
  int outFd = -1;
  // Captured by the constructor. Enter derives raw mode from it each time, and RestoreRaw puts it
  // back.
  termios original{};
};
Saved saved;
// Set by SIGWINCH and by Enter; CheckResize clears it when it reads the size.
volatile std::sig_atomic_t resized = 0;
// Set when the program was stopped with the terminal handed back and has
// been continued: the terminal must be taken again.
volatile std::sig_atomic_t continued = 0;
// Set only when the stop handed the terminal back, so OnContinue ignores continues that follow a
// stop while the terminal was not taken.
volatile std::sig_atomic_t stopped = 0;
// Signal handlers write one byte here so that a poll in ReadInput that is blocked on the terminal
// wakes up. Both ends stay -1 when pipe fails, and then nothing is written or polled.
int wakePipe[2] = {-1, -1};

// The exchange makes repeated calls harmless. Only write and tcsetattr are used, so this can run
// inside a signal handler. TCSAFLUSH also discards any input that has not been read yet.
void RestoreRaw() {
  if (!saved.active.exchange(false)) return;
  ssize_t ignored = ::write(saved.outFd, kLeaveSequence, sizeof kLeaveSequence - 1);
  (void)ignored;
  ::tcsetattr(saved.inFd, TCSAFLUSH, &saved.original);
}

// After the terminal is given back, the default action is restored and the signal raised again, so
// the process ends as that signal normally ends it. The signal is delivered once this handler
// returns, because it is blocked while the handler runs.
void OnFatalSignal(int signo) {
  RestoreRaw();
  std::signal(signo, SIG_DFL);
  ::raise(signo);
}

void OnResize(int) {
  resized = 1;
  if (wakePipe[1] >= 0) {
    // errno is saved because write may change it while the interrupted code is still relying on
    // its value.
    int saveErrno = errno;
    ssize_t ignored = ::write(wakePipe[1], "w", 1);
    (void)ignored;
    errno = saveErrno;
  }
}

// SIGSTOP cannot be caught, so the process stops inside this handler and carries on from here
// after SIGCONT.
void OnStop(int) {
  int saveErrno = errno;
  if (saved.active) {
    RestoreRaw();
    stopped = 1;
  }
  ::raise(SIGSTOP);
  errno = saveErrno;
}

// Marks `continued` so that ReadKey takes the terminal again. The pipe byte wakes a poll that is
// blocked waiting for input.
void OnContinue(int) {
  if (!stopped) return;
  stopped = 0;
  continued = 1;
  if (wakePipe[1] >= 0) {
    int saveErrno = errno;
    ssize_t ignored = ::write(wakePipe[1], "c", 1);
    (void)ignored;
    errno = saveErrno;
  }
}

void AtExitRestore() {
  RestoreRaw();
}

// Runs once per process. The pipe ends are made non-blocking so a handler never blocks on a full
// pipe and the draining loop in ReadInput stops once the pipe is empty.
void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (::pipe(wakePipe) == 0) {
    for (int fd : wakePipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnFatalSignal;
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
    ::sigaction(signo, &action, nullptr);
  }
  action.sa_handler = OnResize;
  // From this line on the same `action` is reused, so SA_RESTART applies to SIGWINCH, SIGTSTP and
  // SIGCONT but not to the fatal signals installed above.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, nullptr);
  // Stopped from outside (the keyboard's own suspend key is an ordinary
  // key here): hand the terminal back, take it again on continuing.
  action.sa_handler = OnStop;
  ::sigaction(SIGTSTP, &action, nullptr);
  action.sa_handler = OnContinue;
  ::sigaction(SIGCONT, &action, nullptr);
  std::atexit(AtExitRestore);
}

// A steady clock, so the ESC timeouts are not disturbed when the wall clock is changed.
std::uint64_t NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// With ISIG and IXON off, Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as ordinary bytes. With OPOST
// off, "\n" is not turned into "\r\n", which is why the messages spell out "\r\n". VMIN 1 with
// VTIME 0 makes a read wait for at least one byte.
void MakeRaw(termios& t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
}

}  // namespace

// ownFd is true only for /dev/tty, so the destructor closes only a descriptor that Open opened
// itself.
std::unique_ptr<TerminalBackend> TerminalBackend::Open() {
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
    return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO, false);
  }
  int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<TerminalBackend>(fd, fd, true);
}

TerminalBackend::TerminalBackend(int inFd, int outFd, bool ownFd)
    : inFd_(inFd), outFd_(outFd), ownFd_(ownFd) {
  InstallHandlers();
  if (::tcgetattr(inFd_, &saved.original) != 0) ThrowDosError(errno);
  saved.inFd = inFd_;
  saved.outFd = outFd_;
  const char* colorTerm = std::getenv("COLORTERM");
  renderer_.SetTrueColor(colorTerm != nullptr && (std::strcmp(colorTerm, "truecolor") == 0 ||
                                                  std::strcmp(colorTerm, "24bit") == 0));
  Enter();
}

TerminalBackend::~TerminalBackend() {
  Restore();
  if (ownFd_) ::close(inFd_);
}

void TerminalBackend::Enter() {
  // Always built from saved.original, so taking the terminal again after a shell command or a stop
  // starts from the same settings.
  termios raw = saved.original;
  MakeRaw(raw);
  // Keys typed before the program was ready stay to be read.
  ::tcsetattr(inFd_, TCSANOW, &raw);
  // Marked active before the enter sequence is written, so a signal that arrives in between still
  // undoes it.
  saved.active = true;
  active_ = true;
  WriteAll(kEnterSequence);
  if (mouseWanted_) WriteAll(kMouseOnSequence);
  // The screen contents are assumed lost, so the next Present repaints everything and the size is
  // read again.
  renderer_.Invalidate();
  graphics_.showing = false;
  pictures_.Forget();
  resized = 1;  // read the size before the first paint
}

void TerminalBackend::Restore() {
  if (!active_) return;
  // The picture is cleared while active_ is still true, before the mode is given back.
  LeavePicture();
  active_ = false;
  RestoreRaw();
}

// Retries on EINTR. On EAGAIN it waits up to 100 ms for room and then retries. Any other error
// drops the rest of the bytes.
void TerminalBackend::WriteAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(outFd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{outFd_, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone; nothing sensible to report there
    }
    done += static_cast<std::size_t>(n);
  }
}

void TerminalBackend::WriteText(const std::string& text) {
  WriteAll(text);
}

// Both the size and the pixel size become 0 when the ioctl fails or reports an empty size.
void TerminalBackend::CheckResize() {
  if (!resized) return;
  resized = 0;
  winsize size{};
  if (::ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
    pixelWidth_ = size.ws_xpixel;
    pixelHeight_ = size.ws_ypixel;
  } else {
    columns_ = rows_ = pixelWidth_ = pixelHeight_ = 0;
  }
  renderer_.Resize(columns_, rows_);
  // A picture on screen is sent again whole at the new size; the cell size
  // may have changed with it (a new font), so it is asked again.
  if (graphics_.showing) {
    pictures_.Forget();
    WriteAll("\x1B[0m\x1B[2J");
  }
  // The answers to these queries come back through TakeInput and may set graphics_.cellChanged.
  if (graphics_.probed && graphics_.protocol != PictureProtocol::kText)
    WriteAll("\x1B[16t\x1B[14t");
}

void TerminalBackend::Present(Display& display) {
  // Recorded even while inactive, so that Enter, RunShellCommand and ReadKey can repaint it later.
  lastDisplay_ = &display;
  if (!active_) return;
  CheckResize();
  if (PresentPicture(display)) return;
  WriteAll(renderer_.Render(display));
}

// Returns true on a timeout, on EINTR and after reading. It returns false only on end of file or
// an error other than EINTR or EAGAIN. Each call reads at most 256 bytes.
bool TerminalBackend::ReadInput(int timeoutMs) {
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  int n = ::poll(fds, wakePipe[0] >= 0 ? 2 : 1, timeoutMs);
  if (n < 0) return errno == EINTR;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (::read(wakePipe[0], drain, sizeof drain) > 0) {
    }
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[256];
    ssize_t got = ::read(inFd_, buffer, sizeof buffer);
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    if (got == 0) return false;
    TakeInput(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  return true;
}

void TerminalBackend::TakeInput(std::string_view bytes) {
  const ReplyFilter::Keys keys = replies_.Feed(bytes, NowMs());
  if (!keys.bytes.empty()) decoder_.Feed(keys.bytes, keys.atMs);
  for (const TerminalReply& reply : replies_.TakeReplies()) {
    const GraphicsProbe before = graphics_.probe;
    graphics_.probe.Take(reply);
    // cellChanged is set only when one of the four measurements actually differs, so a repeated
    // identical reply does not cause a repaint.
    if (before.cellWidth != graphics_.probe.cellWidth ||
        before.cellHeight != graphics_.probe.cellHeight ||
        before.areaWidth != graphics_.probe.areaWidth ||
        before.areaHeight != graphics_.probe.areaHeight) {
      graphics_.cellChanged = true;
    }
  }
}

void TerminalBackend::TickInput() {
  const std::uint64_t now = NowMs();
  const ReplyFilter::Keys keys = replies_.Tick(now);
  if (!keys.bytes.empty()) decoder_.Feed(keys.bytes, keys.atMs);
  decoder_.Tick(now);
}

// The nearer of the two pending timeouts. For example, a = -1 and b = 10 gives 10. It is -1 only
// when neither side is waiting, and then poll blocks until input arrives.
int TerminalBackend::InputTimeout() const {
  const std::uint64_t now = NowMs();
  const int a = decoder_.MillisecondsUntilTimeout(now);
  const int b = replies_.MillisecondsUntilTimeout(now);
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

void TerminalBackend::SetMouseReporting(bool on) {
  // The choice is kept even while inactive, so Enter sends the on sequence again when it takes the
  // terminal back.
  if (on == mouseWanted_) return;
  mouseWanted_ = on;
  if (active_) WriteAll(on ? kMouseOnSequence : kMouseOffSequence);
}

std::optional<MouseEvent> TerminalBackend::TakeMouse() {
  return std::exchange(mouse_, std::nullopt);
}

bool TerminalBackend::AcceptMouse() {
  const std::optional<TerminalMouse> report = decoder_.PopMouse();
  // The report is popped before the checks, so reports stay paired one-to-one with their kMouse
  // keys even when one is dropped.
  if (!report || !mouseWanted_ || lastDisplay_ == nullptr) return false;
  TerminalRenderer::Spot spot;
  if (!renderer_.SpotAt(report->row, report->column, spot)) return false;
  // Display coordinates: pixels of the graphics screen, else text cells.
  const bool graphics = lastDisplay_->Kind() == ScreenKind::kGraphics;
  mouse_ = MouseEvent{report->action, report->button, graphics ? spot.x : spot.column,
                      graphics ? spot.y : spot.row};
  return true;
}

KeyCode TerminalBackend::ReadKey() {
  for (;;) {
    while (decoder_.HasKey()) {
      const KeyCode key = decoder_.PopKey();
      // A report from outside the screen, or one that was under way when
      // reporting was switched off, is no key.
      if (key != keys::kMouse || AcceptMouse()) return key;
    }
    // Continuation is handled before the repaint below: Enter sets `resized`, so the same pass
    // repaints the whole screen.
    if (continued && active_) {
      continued = 0;
      Enter();
    }
    if ((resized || graphics_.cellChanged) && lastDisplay_ != nullptr) {
      graphics_.cellChanged = false;
      renderer_.Invalidate();
      pictures_.Forget();
      Present(*lastDisplay_);
    }
    // False means the terminal is gone, so the program cannot read another key.
    if (!ReadInput(InputTimeout())) throw FatalError("Input past end of file");
    TickInput();
  }
}

// Polls with a zero timeout and reads at most once. Unlike ReadKey, it does not handle continue,
// resize or mouse checks.
bool TerminalBackend::KeyWaiting() {
  if (decoder_.HasKey()) return true;
  if (!ReadInput(0)) return false;
  TickInput();
  return decoder_.HasKey();
}

int TerminalBackend::RunShellCommand(const std::string& commandLine) {
  // The terminal is taken back only if it was held before, so a call after Restore leaves it in
  // its normal state.
  const bool wasActive = active_;
  Restore();
  const int status = RunShellChild(commandLine, inFd_, outFd_);
  if (wasActive) {
    Enter();
    if (lastDisplay_ != nullptr) Present(*lastDisplay_);
  }
  return status;
}

// A fresh decoder, so keys still queued in decoder_ do not end the wait. OPOST stays on so output
// lines still break. TCSAFLUSH drops keys typed earlier, so those cannot dismiss the report.
void TerminalBackend::WaitKeyPlain() {
  termios raw = saved.original;
  MakeRaw(raw);
  raw.c_oflag |= OPOST;
  ::tcsetattr(inFd_, TCSAFLUSH, &raw);
  KeyDecoder decoder;
  pollfd p{inFd_, POLLIN, 0};
  for (;;) {
    int timeout = decoder.MillisecondsUntilTimeout(NowMs());
    int n = ::poll(&p, 1, timeout);
    // The loop also ends on end of file, on a read error, or on a poll error other than EINTR, so
    // it never spins on a dead terminal.
    if (n < 0 && errno != EINTR) break;
    if (n > 0) {
      char buffer[64];
      ssize_t got = ::read(inFd_, buffer, sizeof buffer);
      if (got <= 0) break;
      decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), NowMs());
    }
    decoder.Tick(NowMs());
    if (decoder.HasKey()) break;
  }
  ::tcsetattr(inFd_, TCSAFLUSH, &saved.original);
}

}  // namespace toolkit
