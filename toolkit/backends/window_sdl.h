// The SDL2 functions the window backend calls, loaded when a window is
// first asked for. The programs do not link SDL: a terminal session never
// loads it and its few dozen libraries (desktop, sound, compositor), which
// would cost more than the rest of start-up together.
#pragma once

#include <SDL.h>

#include <string>

namespace toolkit {

// Every function the backend uses, by its name without the SDL_ prefix.
// SDL_BlitSurface is a macro for SDL_UpperBlit.
#define VORN_SDL_FUNCTIONS(X)                                                                  \
  X(CreateRGBSurfaceWithFormat) X(CreateWindow) X(DestroyWindow) X(FillRect) X(FreeSurface)    \
  X(GetDisplayUsableBounds) X(GetError) X(GetMouseState) X(GetRGB) X(GetTicks)                 \
  X(GetWindowSurface) X(GetWindowTitle) X(InitSubSystem) X(LockSurface) X(MapRGB) X(PollEvent) \
  X(Quit) X(SetHint) X(SetWindowFullscreen) X(SetWindowSize) X(SetWindowTitle)                 \
  X(StartTextInput) X(UnlockSurface) X(UpdateWindowSurface) X(UpperBlit) X(WaitEventTimeout)

struct SdlApi {
#define VORN_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  VORN_SDL_FUNCTIONS(VORN_SDL_MEMBER)
#undef VORN_SDL_MEMBER
};

// The functions, loaded on the first call and kept for the whole process;
// nullptr, with the reason in `error`, when the SDL2 library is not
// installed or lacks one of them.
const SdlApi* LoadSdl(std::string& error);

}  // namespace toolkit
