// Directory search with DOS semantics over the host file system.
//
// One search is in progress at a time; starting a new one discards the old.
// Patterns match case-insensitively with DOS wildcards ('*' any run, '?' one
// character, "*.*" also matches names without a dot). A pattern may carry
// the base path that CurrentDriveLetter and CurrentDirectory describe
// ("C:\GAMES\SAVES\_*.DAT"); it leads back to the FileSystem's current
// directory, also when the host path holds lower-case letters or blanks.
// Names come back in upper case in NAME.EXT form; a host name that has no
// such form (longer than 8.3, more than one dot, characters DOS names cannot
// hold) is not listed, so every listed name opens the right file; of two
// host names that differ only in case, the one a lookup opens is listed.
// Matches come in the order of their names, the same on every run.
// Attributes: a dot-file is hidden (listed with mask bit 2, under its name
// with the dot), a file without owner write permission is read-only, and
// ordinary files carry the archive bit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/files.h"

namespace toolkit {

namespace attr {
constexpr int kReadOnly = 1;
constexpr int kHidden = 2;
constexpr int kSystem = 4;
constexpr int kVolumeLabel = 8;
constexpr int kDirectory = 16;
constexpr int kArchive = 32;
}  // namespace attr

// Status codes of the search.
constexpr int kFindOk = 0;
constexpr int kFindFileNotFound = 2;
constexpr int kFindPathNotFound = 3;
constexpr int kFindNoMoreFiles = 18;

struct EntryClock {
  int hour = 0, minute = 0, second = 0;
};
struct EntryCalendar {
  int month = 1, day = 1, year = 1980;
};
struct EntrySizeWords {
  std::uint16_t low = 0, high = 0;
  std::uint32_t Bytes() const { return low | (static_cast<std::uint32_t>(high) << 16); }
};

// True when `name` matches the DOS wildcard `pattern` the way the search
// matches names: letters without regard to case, '*' any run, '?' one
// character, "NAME.*" also a name without a dot.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

class DirectorySearch {
 public:
  explicit DirectorySearch(const FileSystem& files);
  ~DirectorySearch();
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // For a caller that searches many patterns in a folder it does not
  // change meanwhile (the archive tool, given hundreds of names a shell
  // expanded): the folder is read once and later searches of it use that
  // listing. Files appearing or going after the first search are not
  // seen; their details (size, type) are still looked up at each search.
  void ReuseListing() { reuseListing_ = true; }

  // Status: 0 when a first match is current; 2, 3 or 18 when there is none;
  // -1 without a search when the pattern is empty. `mask` adds hidden (2),
  // system (4) and directory (16) entries to the ordinary ones.
  int FindFirstEntry(std::string_view pattern, int mask);
  int FindNextEntry();

  int EntryAttributes() const;
  // Writes the name into the start of `buffer` (not cleared first) and
  // returns its length; -1 and nothing written when the buffer is shorter
  // than 12 characters.
  int EntryName(std::string& buffer) const;
  std::string EntryName() const;  // convenience: the name itself
  EntrySizeWords EntrySize() const;
  // The host file of the current match (in the folder the pattern named),
  // so a caller opens exactly the file that was found; empty without one.
  std::filesystem::path EntryPath() const;
  // The same as a plain host path (folder, slash, name).
  std::string EntryHostPath() const;
  // The host file of the current match as the search saw it: which file
  // it is (device and inode, to tell another name of the same file) and
  // its whole size (EntrySize stops at 4 GiB - 1).
  struct HostFile {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
  };
  HostFile EntryHostFile() const;
  EntryClock EntryTime() const;
  EntryCalendar EntryDate() const;

  // Files the last FindFirstEntry passed over although their host names
  // match the pattern: a name with no DOS form (longer than 8.3 ...), or a
  // pipe, device or socket. Folders and hidden names are not among them.
  // In the order of their host names.
  struct SkippedEntry {
    std::string hostName;
    bool notRegular = false;  // a pipe, device or socket (else: no DOS name)
  };
  const std::vector<SkippedEntry>& SkippedEntries() const { return skipped_; }

  // The drive letter of the current directory ("C").
  std::string CurrentDriveLetter() const;
  // The current directory in DOS form, upper case, without drive letter or
  // leading backslash, written into a 64-character buffer zero-terminated
  // (the rest of the buffer is left as it was); returns its length.
  int CurrentDirectory(std::string& buffer64) const;

 private:
  struct Match {
    std::string name;
    std::string host;  // the host name in the listed folder
    int attributes = 0;
    std::uint32_t size = 0;
    HostFile file;
    std::uint16_t date = 0, time = 0;
  };
  // Reads the host names of `folder` (upper-case name, host name; sorted),
  // or reuses the last listing; false when the folder cannot be read.
  bool ListFolder(const std::filesystem::path& folder);

  const FileSystem& files_;
  bool reuseListing_ = false;
  std::filesystem::path listedFolder_;
  int listedFd_ = -1;  // the listed folder, for looking up its entries
  std::vector<std::pair<std::string, std::string>> listing_;
  std::vector<Match> matches_;
  std::vector<SkippedEntry> skipped_;
  std::size_t current_ = 0;
};

}  // namespace toolkit
