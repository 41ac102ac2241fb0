// The archive tool's commands on single members: testing an archive,
// extracting named members, replacing or adding members. Like the other
// commands they print through a Teletype and return the exit status (0
// success, 1 failure); a file that cannot be opened, read or written ends
// the command with a toolkit::FatalError.
#pragma once

#include <string>

#include "archive/commands.h"
#include "archive/teletype.h"
#include "toolkit/files.h"

namespace archive {

// -T: checks the index, that every member lies inside the file, that no
// member's bytes lie over the index or over another member's, that every
// name is a plain file name and none is there twice. One line per problem,
// naming the member; status 0 when there is none.
int TestArchive(const toolkit::FileSystem& files, Teletype& out, const std::string& archiveName);

}  // namespace archive
