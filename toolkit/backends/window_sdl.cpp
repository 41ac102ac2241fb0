#include "toolkit/backends/window_sdl.h"

#include <dlfcn.h>

namespace toolkit {

const SdlApi* LoadSdl(std::string& error) {
  static SdlApi api;
  static bool loaded = false;
  static std::string failure;
  if (loaded) return &api;
  if (!failure.empty()) {
    error = failure;
    return nullptr;
  }
  // The library stays loaded for the rest of the process: SDL keeps
  // threads and handlers of its own once started.
  void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = ::dlerror();
    failure = std::string("the SDL2 library could not be loaded (") +
              (reason != nullptr ? reason : "libSDL2-2.0.so.0") + ")";
    error = failure;
    return nullptr;
  }
  SdlApi found;
#define VORN_SDL_LOAD(name)                                                             \
  found.name = reinterpret_cast<decltype(found.name)>(::dlsym(library, "SDL_" #name)); \
  if (found.name == nullptr && failure.empty()) failure = "the SDL2 library lacks SDL_" #name;
  VORN_SDL_FUNCTIONS(VORN_SDL_LOAD)
#undef VORN_SDL_LOAD
  if (!failure.empty()) {
    error = failure;
    return nullptr;
  }
  api = found;
  loaded = true;
  return &api;
}

}  // namespace toolkit
