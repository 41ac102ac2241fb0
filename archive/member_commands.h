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

// -X: extracts the members that the blank-separated `names` name (any
// case; DOS wildcards), in index order, each checked and written as -E
// writes it. Of a name that is in the archive twice the first member is
// extracted and the later ones are said; a word that names no member is
// said. Status 1 after any of these or a member not written.
int ExtractMembers(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                   const std::string& archiveName, const std::string& names);

// -R: the files matching `pattern` (searched as -A searches) replace the
// members of their names, or are added after the last member; the archive
// is written anew beside the old one and replaces it only when complete,
// every other member byte for byte as it was and in its old order. An
// archive whose members' bytes are damaged, a named file that cannot be
// added, or no file at all changes nothing. The archive itself is never
// added to itself.
int ReplaceMembers(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                   const std::string& archiveName, const std::string& pattern);

}  // namespace archive
