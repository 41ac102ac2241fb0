// Everything a program runs on, bundled: the display, the console over a
// backend, and the file services of one current directory. Created once in
// main() (or by a test) and passed by reference.
#pragma once

#include "toolkit/backend.h"
#include "toolkit/console.h"
#include "toolkit/display.h"
#include "toolkit/files.h"

namespace toolkit {

struct Machine {
  Machine(Backend& backend, FileSystem files) : backend(backend), console(display, backend), files(std::move(files)) {}
  Backend& backend;
  Display display;
  Console console;
  FileSystem files;
};

}  // namespace toolkit
