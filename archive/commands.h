// The archive tool's three commands over the files of one current
// directory. Each prints its lines through a Teletype and returns the exit
// status (0 success, 1 failure); a file that cannot be opened, read or
// written ends the command with a toolkit::FatalError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/teletype.h"
#include "toolkit/files.h"

namespace archive {

// Bytes moved per read and write when member data are copied. The index is
// read through the first 10,000 bytes of the same buffer; copying in
// larger pieces writes the same bytes with fewer system calls.
constexpr std::size_t kCopyPieceSize = 64 * 1024;

// The one buffer a run copies through.
using TransferBuffer = std::vector<std::uint8_t>;
TransferBuffer MakeTransferBuffer();

// Lists (extract == false) or extracts every member of an archive into the
// current directory. A member that reaches past the end of the archive, or
// whose name is not a plain file name of the current directory, or that
// would overwrite the archive itself, is reported and skipped; the others
// are still extracted and the status is then 1.
int ListOrExtract(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                  const std::string& archiveName, bool extract);

// Creates (or replaces) an archive from the files matching `pattern`, in
// the order the directory search returns them; a pattern of several words
// (names a shell has already expanded) is searched word by word, and a
// file found twice is added once. The archive itself becomes
// a member of length 0 when it matches. More than 400 files, or an archive
// of 4 GiB or more, is refused before anything is written: an archive that
// existed is left untouched, and none is left behind otherwise.
int CreateArchive(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                  const std::string& archiveName, const std::string& pattern);

}  // namespace archive
