// What tavrik says about itself (--help, --version), its option table, and
// the check of the save file named on the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/files.h"
#include "toolkit/options.h"

namespace tavrik {

const toolkit::ProgramInfo& TavrikProgramInfo();

// The one-line complaint when the save file named on the command line does
// not exist ("tavrik: _nofile.dat: no such file"), or nullopt when it exists
// or no name was given. Said before the screen is touched.
std::optional<std::string> MissingSaveFileNote(const toolkit::FileSystem& files,
                                               std::string_view name);

}  // namespace tavrik
