// Building command lines for the shell: every file name a command line
// carries is quoted, so a name can never change what the command does.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// A POSIX shell word holding exactly `text` ('...' with embedded quotes escaped).
std::string ShellQuote(std::string_view text);

}  // namespace toolkit
