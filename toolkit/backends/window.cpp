// The window backend: SDL window, events, scaling, read-back.
#include "toolkit/backends/window.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "toolkit/backends/window_keys.h"
#include "toolkit/backends/window_sdl.h"
#include "toolkit/backends/window_shell.h"

namespace toolkit {
namespace {
// Set by the first window opened; every other call comes after that.
const SdlApi* sdl = nullptr;
}  // namespace

// Holds every SDL object and the picture last shown: Present composes the picture from the Display
// and Draw scales it onto the window, while ReadKey and KeyWaiting pass SDL events through Handle
// into keys, and mouse events queue beside a kMouse key.
struct WindowBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr;  // the picture scaled, in the window's colours
  WindowKeys keys;
  CommandTerminal terminal;
  // Not owned; ShowReport resets it to null so the next Present repaints.
  Display* lastDisplay = nullptr;
  // The cursor as last shown: moving it marks no cell damaged.
  int cursorRow = 0, cursorColumn = 0;
  bool cursorVisible = false;
  // Width 0 means nothing composed yet; Draw and ToDisplay then do nothing.
  Picture shown;
  // The phases the picture was composed with, compared by FollowBlink.
  BlinkPhase phase;
  bool fullScreen = false;
  // Where the picture stands on the window surface.
  int scale = 1, left = 0, top = 0;
  // Mouse events delivered as keys::kMouse and not yet taken.
  bool mouseOn = false;
  std::deque<MouseEvent> mouse;

  // The display position under window pixel (x, y): a pixel of the
  // graphics screen, or a text cell counted from 1; false off the picture.
  bool ToDisplay(int x, int y, int& displayX, int& displayY) const {
    // With scale 2 and left 40, window x 141 gives picture x 50.
    if (lastDisplay == nullptr || shown.width == 0 || x < left || y < top) return false;
    const int px = (x - left) / scale;
    const int py = (y - top) / scale;
    if (px >= shown.width || py >= shown.height) return false;
    if (lastDisplay->Kind() == ScreenKind::kGraphics) {
      displayX = px;
      displayY = py;
    } else {
      // For the text kind the picture pixel maps to a 1-based cell: px 50 of a 720-pixel picture
      // with 80 columns gives column 50 * 80 / 720 + 1 = 6.
      displayX = px * lastDisplay->Columns() / shown.width + 1;
      displayY = py * lastDisplay->Rows() / shown.height + 1;
    }
    return true;
  }

  // Events while reporting is off or off the picture are dropped; each accepted one is queued
  // together with a kMouse key so the reader takes it in order.
  void Mouse(int x, int y, MouseEvent::Action action, int button) {
    if (!mouseOn) return;
    MouseEvent event;
    event.action = action;
    event.button = button;
    if (!ToDisplay(x, y, event.x, event.y)) return;
    mouse.push_back(event);
    keys.Push(keys::kMouse);
  }

  ~Impl() {
    if (canvas != nullptr) sdl->FreeSurface(canvas);
    if (window != nullptr) sdl->DestroyWindow(window);
    // SDL is only the window's: all of it goes with the window, so nothing
    // it allocated outlives the program's use of it.
    sdl->Quit();
  }

  static BlinkPhase PhaseNow() {
    const Uint32 now = sdl->GetTicks();
    // Each phase is on during the even periods of its toggle interval.
    return {(now / kBlinkToggleMs) % 2 == 0, (now / kCursorToggleMs) % 2 == 0};
  }

  // Milliseconds until the blink phases change; -1 (wait forever) when
  // nothing on the screen blinks.
  int MillisecondsUntilBlink() const {
    if (lastDisplay == nullptr || !ScreenBlinks(*lastDisplay)) return -1;
    const Uint32 now = sdl->GetTicks();
    // At now = k * T + r, a toggle of interval T comes in T - r milliseconds; the nearer of the
    // two is returned.
    const Uint32 blink = kBlinkToggleMs - now % kBlinkToggleMs;
    const Uint32 cursor = kCursorToggleMs - now % kCursorToggleMs;
    return static_cast<int>(std::min(blink, cursor));
  }

  void Compose(const Display& display) {
    // The phase is stored so FollowBlink can tell when it turns.
    phase = PhaseNow();
    shown = ComposeScreen(display, phase);
  }

  // Copies the picture, scaled, onto the window.
  void Draw() {
    SDL_Surface* surface = sdl->GetWindowSurface(window);
    if (surface == nullptr || shown.width == 0) return;
    // The largest whole scale that fits, never below 1, so a small window shows the picture
    // cropped. A 1500 x 1000 surface with a 720 x 400 picture gives scale 2, size 1440 x 800, left
    // 30 and top 100.
    scale = std::max(1, std::min(surface->w / shown.width, surface->h / shown.height));
    const int width = shown.width * scale;
    const int height = shown.height * scale;
    left = std::max(0, (surface->w - width) / 2);
    top = std::max(0, (surface->h - height) / 2);
    // The canvas is rebuilt only when the scaled size changes.
    if (canvas == nullptr || canvas->w != width || canvas->h != height) {
      if (canvas != nullptr) sdl->FreeSurface(canvas);
      canvas = sdl->CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
      if (canvas == nullptr) return;
    }
    Uint32 colours[16];
    for (int i = 0; i < 16; ++i) {
      colours[i] = sdl->MapRGB(canvas->format, kVgaPalette[i].r, kVgaPalette[i].g, kVgaPalette[i].b);
    }
    sdl->LockSurface(canvas);
    auto* base = static_cast<std::uint8_t*>(canvas->pixels);
    // Each picture row is widened into the first of its scale canvas rows, then copied down to the
    // others using the pitch.
    for (int y = 0; y < shown.height; ++y) {
      auto* first =
          reinterpret_cast<Uint32*>(base + static_cast<std::size_t>(y) * scale * canvas->pitch);
      for (int x = 0; x < shown.width; ++x) {
        std::fill_n(first + x * scale, scale, colours[shown.At(x, y) & 0x0F]);
      }
      for (int copy = 1; copy < scale; ++copy) {
        std::copy_n(first, width,
                    reinterpret_cast<Uint32*>(reinterpret_cast<std::uint8_t*>(first) +
                                              static_cast<std::size_t>(copy) * canvas->pitch));
      }
    }
    sdl->UnlockSurface(canvas);
    // Filling black first clears the borders around the centred picture.
    sdl->FillRect(surface, nullptr, sdl->MapRGB(surface->format, 0, 0, 0));
    SDL_Rect place{left, top, width, height};
    sdl->UpperBlit(canvas, nullptr, surface, &place);
    sdl->UpdateWindowSurface(window);
  }

  void ToggleFullScreen() {
    fullScreen = !fullScreen;
    sdl->SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Draw();
  }

  // Handles one event; keys end up in `keys`.
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        keys.Push(keys::kWindowClose);
        break;
      // Draw recomputes scale and offsets, so after a resize mouse positions map to the new
      // layout.
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          keys.Push(keys::kWindowClose);
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   event.window.event == SDL_WINDOWEVENT_RESIZED) {
          Draw();
        }
        break;
      case SDL_KEYDOWN:
        if (keys.KeyDown(event.key.keysym.scancode, event.key.keysym.sym, event.key.keysym.mod) ==
            WindowKeys::Action::kToggleFullScreen) {
          ToggleFullScreen();
        }
        break;
      case SDL_KEYUP:
        keys.KeyUp(event.key.keysym.scancode);
        break;
      case SDL_TEXTINPUT:
        keys.Text(event.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Only left, middle and right are reported, as buttons 0, 1 and 2.
        if (event.button.button >= SDL_BUTTON_LEFT && event.button.button <= SDL_BUTTON_RIGHT) {
          Mouse(event.button.x, event.button.y, MouseEvent::Action::kPress,
                event.button.button - SDL_BUTTON_LEFT);
        }
        break;
      case SDL_MOUSEWHEEL: {
        // Flipped wheels are negated so positive means up; each step becomes its own event at the
        // pointer's position.
        int steps = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        int x = 0, y = 0;
        sdl->GetMouseState(&x, &y);
        for (; steps > 0; --steps) Mouse(x, y, MouseEvent::Action::kWheelUp, 0);
        for (; steps < 0; ++steps) Mouse(x, y, MouseEvent::Action::kWheelDown, 0);
        break;
      }
      default:
        break;
    }
  }

  // Redraws when the blink phases have turned.
  void FollowBlink() {
    if (lastDisplay == nullptr || !ScreenBlinks(*lastDisplay)) return;
    const BlinkPhase now = PhaseNow();
    if (now.blinkOn == phase.blinkOn && now.cursorOn == phase.cursorOn) return;
    Compose(*lastDisplay);
    Draw();
  }
};

std::unique_ptr<WindowBackend> WindowBackend::Open(const std::string& title, std::string& error) {
  // Ctrl-C and the like end the program as they do in a terminal; SDL must
  // not turn them into a close request.
  sdl = LoadSdl(error);
  if (sdl == nullptr) return nullptr;
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = sdl->GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // Room for every screen (720 x 400 text, 640 x 480 graphics) at twice its
  // size where the desktop has it, else at its own size.
  int width = 720, height = 480;
  SDL_Rect usable{};
  // The doubled size is used only when the usable area is at least that big with 64 rows to spare.
  if (sdl->GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 1440 && usable.h >= 960 + 64) {
    width = 1440;
    height = 960;
  }
  impl->window = sdl->CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE);
  // Returning drops impl, whose destructor calls Quit.
  if (impl->window == nullptr) {
    error = sdl->GetError();
    return nullptr;
  }
  // Typed characters come as SDL_TEXTINPUT events only after this.
  sdl->StartTextInput();
  return std::unique_ptr<WindowBackend>(new WindowBackend(std::move(impl)));
}

WindowBackend::WindowBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowBackend::~WindowBackend() = default;

void WindowBackend::Present(Display& display) {
  const bool cursorMoved = display.CursorRow() != impl_->cursorRow ||
                           display.CursorColumn() != impl_->cursorColumn ||
                           display.CursorVisible() != impl_->cursorVisible;
  // A different display, damage or a cursor change means a repaint; state is recorded and damage
  // cleared either way, so damage is consumed even when only blinking follows.
  const bool changed = impl_->lastDisplay != &display || display.AnyDamage() || cursorMoved;
  impl_->lastDisplay = &display;
  impl_->cursorRow = display.CursorRow();
  impl_->cursorColumn = display.CursorColumn();
  impl_->cursorVisible = display.CursorVisible();
  display.ClearDamage();
  if (!changed && impl_->shown.width != 0) {
    impl_->FollowBlink();
    return;
  }
  impl_->Compose(display);
  impl_->Draw();
}

KeyCode WindowBackend::ReadKey() {
  for (;;) {
    if (impl_->keys.HasKey()) return impl_->keys.PopKey();
    SDL_Event event;
    const int timeout = impl_->MillisecondsUntilBlink();
    // The wait ends at the next blink toggle so blinking goes on; with nothing blinking it waits
    // up to a minute, and a timeout just loops.
    if (sdl->WaitEventTimeout(&event, timeout < 0 ? 60000 : timeout) != 0) impl_->Handle(event);
    impl_->FollowBlink();
  }
}

bool WindowBackend::KeyWaiting() {
  SDL_Event event;
  while (!impl_->keys.HasKey() && sdl->PollEvent(&event) != 0) impl_->Handle(event);
  return impl_->keys.HasKey();
}

int WindowBackend::RunShellCommand(const std::string& commandLine) {
  if (!impl_->terminal.Available()) return kNoTerminal;
  const std::string title = sdl->GetWindowTitle(impl_->window);
  sdl->SetWindowTitle(impl_->window, (title + " - running in the terminal: " + commandLine).c_str());
  bool closed = false;
  const int status = impl_->terminal.Run(commandLine, [this, &closed] {
    // While the command runs the window only repaints; keys typed into it
    // are not the command's and are dropped.
    SDL_Event event;
    // The window is polled every 50 ms while the command runs.
    if (sdl->WaitEventTimeout(&event, 50) == 0) return;
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      closed = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      impl_->Draw();
    }
  });
  sdl->SetWindowTitle(impl_->window, title.c_str());
  // Keys are reset so nothing typed or held during the command reaches the program; a close during
  // it arrives afterwards as kWindowClose.
  impl_->keys = WindowKeys();
  if (closed) impl_->keys.Push(keys::kWindowClose);
  return status;
}

void WindowBackend::ShowReport(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  Display report;
  Cell cell;
  int row = 1, column = 1;
  for (char c : message + "\nHit any key to return to system") {
    // A newline, or a character that would go past the last column, starts the next row at column
    // 1.
    if (c == '\n' || column > report.Columns()) {
      ++row;
      column = 1;
      if (c == '\n') continue;
    }
    cell.ch = static_cast<std::uint8_t>(c);
    report.Put(row, column++, cell);
  }
  Present(report);
  impl_->keys = WindowKeys();
  ReadKey();
  // The report is local, so the next Present must repaint the caller's display.
  impl_->lastDisplay = nullptr;
}

void WindowBackend::SetMouseReporting(bool on) {
  impl_->mouseOn = on;
  // Turning reporting off discards the queued events.
  if (!on) impl_->mouse.clear();
}

std::optional<MouseEvent> WindowBackend::TakeMouse() {
  if (impl_->mouse.empty()) return std::nullopt;
  const MouseEvent event = impl_->mouse.front();
  impl_->mouse.pop_front();
  return event;
}

void WindowBackend::MouseAt(int x, int y, MouseEvent::Action action, int button) {
  // Fed window-pixel positions, it goes through the same checks as SDL events.
  impl_->Mouse(x, y, action, button);
}

// Rebuilds the picture at its own size from the window: a pixel gets a palette index only when its
// whole scale x scale block has that one colour, else it stays 0xFF; pixels off the surface count
// as no colour.
Picture WindowBackend::ReadBack() const {
  Picture picture;
  SDL_Surface* surface = sdl->GetWindowSurface(impl_->window);
  if (surface == nullptr) return picture;
  picture.width = impl_->shown.width;
  picture.height = impl_->shown.height;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0xFF);
  const int bytes = surface->format->BytesPerPixel;
  sdl->LockSurface(surface);
  const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
  const auto colourAt = [&](int x, int y) {
    if (x >= surface->w || y >= surface->h) return -1;
    const std::uint8_t* p =
        base + static_cast<std::size_t>(y) * surface->pitch + static_cast<std::size_t>(x) * bytes;
    Uint32 value = 0;
    std::copy_n(p, bytes, reinterpret_cast<std::uint8_t*>(&value));
    Uint8 r = 0, g = 0, b = 0;
    sdl->GetRGB(value, surface->format, &r, &g, &b);
    for (int i = 0; i < 16; ++i) {
      if (kVgaPalette[i] == Rgb{r, g, b}) return i;
    }
    return -1;
  };
  // Uses the scale and offsets of the last Draw.
  const int scale = impl_->scale;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int colour = colourAt(impl_->left + x * scale, impl_->top + y * scale);
      bool even = colour >= 0;
      for (int dy = 0; dy < scale && even; ++dy) {
        for (int dx = 0; dx < scale && even; ++dx) {
          even = colourAt(impl_->left + x * scale + dx, impl_->top + y * scale + dy) == colour;
        }
      }
      if (even)
        picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
            static_cast<std::uint8_t>(colour);
    }
  }
  sdl->UnlockSurface(surface);
  return picture;
}

BlinkPhase WindowBackend::ShownPhase() const {
  return impl_->phase;
}

void WindowBackend::Resize(int width, int height) {
  sdl->SetWindowSize(impl_->window, width, height);
  SDL_Event event;
  while (sdl->PollEvent(&event) != 0) impl_->Handle(event);
  impl_->Draw();
}

int WindowBackend::Scale() const {
  return impl_->scale;
}

}  // namespace toolkit
