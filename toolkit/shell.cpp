// Quoting words for the POSIX shell.
#include "toolkit/shell.h"

namespace toolkit {

std::string ShellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

}  // namespace toolkit
