// What brannic says about itself (--help, --version) and its option table.
// Its commands are option letters (-v, -e, -a, in either case, the archive
// name after a blank or right after the letter); the table checks the
// command line, and the command itself is read from the tail rebuilt here
// by archive/command_line.
#pragma once

#include <string>

#include "toolkit/options.h"

namespace archive {

const toolkit::ProgramInfo& BrannicProgramInfo();

// The command-line tail for ParseCommandTail from the parsed options: the
// command letter, its archive name and the operands ("-v scen.pak"). Only
// the operands when no command was given (the tail then asks for the usage
// text). More than one command is a command-line error: `parsed` is then
// marked as one and the tail is empty.
std::string CommandTailFromOptions(toolkit::ParsedOptions& parsed);

}  // namespace archive
