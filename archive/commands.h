// The archive tool's three commands over the files of one current
// directory. Each prints its lines through a Teletype and returns the exit
// status (0 success, 1 failure); a file that cannot be opened, read or
// written ends the command with a toolkit::FatalError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/member_files.h"
#include "archive/teletype.h"
#include "toolkit/files.h"

namespace archive {

// Bytes moved per read and write when member data are copied. The index is
// read through the first 10,000 bytes of the same buffer; copying in
// larger pieces writes the same bytes with fewer system calls.
constexpr std::size_t kCopyPieceSize = 64 * 1024;

TransferBuffer MakeTransferBuffer();

// One file to add: its name as the directory search gives it, filled to 12
// characters, the host file it opens, and its size.
struct FileRow {
  std::string name;
  std::string path;
  std::uint64_t size = 0;
};

// The file table and what was left out of it.
struct Gathered {
  std::vector<FileRow> rows;
  // One line per file that matches but cannot be added, saying why.
  std::vector<std::string> skipped;
  // A file named without wildcards could not be added.
  bool namedFileMissing = false;
};

// The files matching `pattern` (ordinary and read-only files), at most one
// more than the table can hold, in the order the search gives them. A
// pattern of several words, as a shell leaves it after expanding a
// wildcard itself, is searched word by word; a file found twice is added
// once. Each row opens the file the search found, also in another folder.
// A row that names the archive gets size 0: the archive is emptied before
// its members are copied. Files that match but have no DOS name, or are
// not regular files, are listed as skipped; a word without wildcards that
// adds no file (one of those, or no file at all) is a named file missing.
Gathered GatherFiles(const toolkit::FileSystem& files, const std::string& pattern,
                     const FileIdentity& archive);

// Prints the block line of a member longer than one block.
void PrintBlockLine(Teletype& out, const PakMember& member);

// Lists (extract == false) or extracts every member of an archive into the
// current directory. A member that reaches past the end of the archive,
// whose name is not a plain file name of the current directory, is a
// symbolic link or a folder, or would overwrite the archive itself, or
// whose file cannot be written (full disk ...), is reported by name and
// skipped, a file already there kept whole; the others are still
// extracted and the status is then 1. An archive that is not a regular
// file (a pipe) is refused.
int ListOrExtract(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                  const std::string& archiveName, bool extract);

// Creates (or replaces) an archive from the files matching `pattern`, in
// the order the directory search returns them; a pattern of several words
// (names a shell has already expanded) is searched word by word, and a
// file found twice is added once. The archive itself becomes
// a member of length 0 when it matches. Files that match but cannot be
// added (no DOS 8.3 name, not a regular file) are listed with the reason.
// More than 400 files, an archive of 4 GiB or more, or a file named
// without wildcards that cannot be added, is refused before anything is
// written. The archive is written beside the old one and replaces it only
// when complete: after a refusal or a failure (full disk) an archive that
// existed is left byte for byte as it was, and none is left behind
// otherwise.
int CreateArchive(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                  const std::string& archiveName, const std::string& pattern);

}  // namespace archive
