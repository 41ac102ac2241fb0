// The program's command-line tail, as the programs read it.
#pragma once

#include <string>

namespace toolkit {

// The command-line tail as DOS hands it over: the arguments joined with
// single blanks.
std::string CommandTail(int argc, char** argv);

}  // namespace toolkit
