// Where the programs find the documents shipped with them (the help files)
// when the current directory has none: the data folder of the installation
// (<prefix>/share/vorn-tools), then the share/vorn-tools folder beside the
// running program's own folder (../share/vorn-tools from its bin folder,
// which also holds for a build tree and for an installation moved to
// another prefix).
#pragma once

#include <filesystem>
#include <vector>

#include "toolkit/files.h"

namespace toolkit {

// The data folders for `executable` (the program's own path), in search
// order, without repeats.
std::vector<std::filesystem::path> ShippedDataFolders(const std::filesystem::path& executable);

// The file services of a program: the process's working directory, with
// the data folders of the running executable.
FileSystem ProgramFileSystem();

}  // namespace toolkit
