// Looks up many file names of one current directory with a single scan of
// the directory.
//
// The file services find a name exactly first and then case-insensitively,
// scanning the whole directory each time a name is not there exactly.
// Extracting hundreds of members into a fresh folder (or adding hundreds of
// files stored in lower case) would scan it once per file. This index
// applies the same rule from one snapshot: the exact name if it exists,
// else the smallest host spelling of the same upper-case name, else the
// name as given in the current directory. Files the command creates are
// added as it goes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "toolkit/file_replacement.h"
#include "toolkit/files.h"

namespace archive {

class HostNameIndex {
 public:
  // Reads the current directory once, through a descriptor the index
  // keeps open (a folder that cannot be read gives an empty index).
  explicit HostNameIndex(const toolkit::FileSystem& files);
  ~HostNameIndex();
  HostNameIndex(const HostNameIndex&) = delete;
  HostNameIndex& operator=(const HostNameIndex&) = delete;

  // The host name (in the current directory) a plain file name `name`
  // opens, or would be created under.
  // `exists` (when given) is set to Exists(name).
  std::string HostName(std::string_view name, bool* exists = nullptr) const;
  // True when some spelling of `name` existed when the index was made or
  // was added since.
  bool Exists(std::string_view name) const;
  // False when the folder could not be read: only the names added are
  // known, and any other name may be there.
  bool Listed() const { return listed_; }
  // Records a file just created under the host name `host`.
  void Add(const std::string& host);

  // The current directory, open, to look up and create names in.
  const toolkit::FileReplacement::Folder& Folder() const { return folder_; }
  // The temporaries of `host` that runs of this suite left in the folder
  // when the index was made (each removed only when its process is gone);
  // handed out once.
  std::vector<std::string> TakeTemporariesOf(const std::string& host);

 private:
  toolkit::FileReplacement::Folder folder_;
  bool listed_ = false;
  std::unordered_set<std::string> exact_;
  std::map<std::string, std::string> byUpperName_;
  std::unordered_map<std::string, std::vector<std::string>> temporaries_;
};

// The file an archive name given on the command line stands for. A bare
// name is left to the file services. A name with folders
// (..\GAMES\SCENARIO.PAK or /HOME/ME/SCENARIO.PAK; a slash and a
// backslash both separate folders) is resolved part by part: the exact spelling when it
// exists, else the smallest host spelling of the same upper-case name, so
// the upper-cased command line still finds lower-case folders; a part that
// does not exist is kept as written. The result is an absolute path, which
// the file services take as given.
std::string ArchiveHostName(const toolkit::FileSystem& files, std::string_view name);

}  // namespace archive
