// Joining the arguments into the command-line tail.
#include "toolkit/command_line.h"

namespace toolkit {

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace toolkit
