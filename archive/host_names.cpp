/*
 * Takes a one-time snapshot of the current directory's names, and resolves archive names that
 * contain folders part by part. HostNameIndex keeps the folder descriptor open. It holds an
 * exact-name set, a map from upper-case name to the smallest host spelling, and the temporaries
 * found for each target; Add records names created later. ArchiveHostName walks a path part by
 * part. It takes the exact spelling when it exists, and otherwise scans that folder for a
 * case-insensitive match.
 */
#include "archive/host_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include "toolkit/text.h"

namespace archive {

namespace fs = std::filesystem;

HostNameIndex::HostNameIndex(const toolkit::FileSystem& files) {
  folder_.path = files.CurrentDirectory().string();
  folder_.fd = ::open(folder_.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_.fd < 0) {
    // A folder we may write but not read (-wx): names are still looked up
    // and created in it, one by one.
    folder_.fd = ::open(folder_.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return;
  }
  // A duplicate descriptor is passed so that closedir leaves the one the index keeps open.
  DIR* dir = ::fdopendir(::dup(folder_.fd));
  if (dir == nullptr) return;
  listed_ = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string host(entry->d_name);
    if (host == "." || host == "..") continue;
    Add(host);
    std::string target = toolkit::TemporaryTarget(host);
    if (!target.empty()) temporaries_[std::move(target)].push_back(host);
  }
  ::closedir(dir);
}

HostNameIndex::~HostNameIndex() {
  if (folder_.fd >= 0) ::close(folder_.fd);
}

void HostNameIndex::Add(const std::string& host) {
  exact_.insert(host);
  auto [entry, added] = byUpperName_.emplace(toolkit::UpperCase(host), host);
  // With the same upper case the smallest spelling wins: of "a.txt" and "A.TXT", "A.TXT" is kept
  // because it sorts first.
  if (!added && host < entry->second) entry->second = host;
}

std::string HostNameIndex::HostName(std::string_view name, bool* exists) const {
  // The exact spelling when it is there, else the smallest spelling of
  // the same upper-case name, else (a new file) the name as given.
  std::string exact(name);
  const bool exactThere = exact_.count(exact) > 0;
  // When exists is not wanted, an exact hit ends the lookup with no map search.
  if (exactThere && exists == nullptr) return exact;
  const auto found = byUpperName_.find(toolkit::UpperCase(name));
  if (exists != nullptr) *exists = found != byUpperName_.end();
  return exactThere || found == byUpperName_.end() ? exact : found->second;
}

bool HostNameIndex::Exists(std::string_view name) const {
  return byUpperName_.count(toolkit::UpperCase(name)) > 0;
}

std::vector<std::string> HostNameIndex::TakeTemporariesOf(const std::string& host) {
  const auto found = temporaries_.find(host);
  if (found == temporaries_.end()) return {};
  // Moved out and erased, so each list is handed out once.
  std::vector<std::string> names = std::move(found->second);
  temporaries_.erase(found);
  return names;
}

std::string ArchiveHostName(const toolkit::FileSystem& files, std::string_view name) {
  if (name.find_first_of("/\\") == std::string_view::npos) return std::string(name);
  fs::path path =
      name.front() == '/' || name.front() == '\\' ? fs::path("/") : files.CurrentDirectory();
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    const std::string part(name.substr(start, end - start));
    start = end + 1;
    // Empty parts from doubled separators and "." parts are skipped; ".." is appended as it is.
    if (part.empty() || part == ".") continue;
    const fs::path exact = path / part;
    std::error_code error;
    // symlink_status makes a dangling link count as existing.
    if (part == ".." || fs::exists(fs::symlink_status(exact, error))) {
      path = exact;
      continue;
    }
    const std::string wanted = toolkit::UpperCase(part);
    std::optional<fs::path> best;
    for (fs::directory_iterator it(path, error), done; !error && it != done; it.increment(error)) {
      const std::string host = it->path().filename().string();
      if (toolkit::UpperCase(host) == wanted && (!best || host < best->filename().string())) {
        best = it->path();
      }
    }
    // With no match the part is kept as written, and later parts are then tried under it.
    path = best ? *best : exact;
  }
  return fs::absolute(path).string();
}

}  // namespace archive
