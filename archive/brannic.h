// The archive tool as a function: takes the command-line tail, carries out
// one command on the files of `files`' current directory, prints through
// `sink` and returns the exit status (0 success; 1 after a failure, a
// refusal or the usage text). A fatal file error is reported as its
// message and "Hit any key to return to system"; nothing waits for a key.
#pragma once

#include <string_view>

#include "archive/teletype.h"
#include "toolkit/files.h"

namespace archive {

int RunBrannic(std::string_view commandTail, const toolkit::FileSystem& files, OutputSink& sink);

}  // namespace archive
