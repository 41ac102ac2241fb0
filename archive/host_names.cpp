#include "archive/host_names.h"

#include <optional>

#include "toolkit/text.h"

namespace archive {

namespace fs = std::filesystem;

HostNameIndex::HostNameIndex(const toolkit::FileSystem& files) : files_(files) {
  std::error_code error;
  for (fs::directory_iterator it(files.CurrentDirectory(), error), end; !error && it != end;
       it.increment(error)) {
    Add(it->path());
  }
}

void HostNameIndex::Add(const fs::path& path) {
  const std::string host = path.filename().string();
  auto [entry, added] = byUpperName_.emplace(toolkit::UpperCase(host), path);
  if (!added && host < entry->second.filename().string()) entry->second = path;
}

fs::path HostNameIndex::PathFor(std::string_view name) const {
  if (name.empty() || name.find('/') != std::string_view::npos) return files_.PathFor(name);
  const fs::path exact = files_.CurrentDirectory() / fs::path(std::string(name));
  const auto found = byUpperName_.find(toolkit::UpperCase(name));
  // No spelling of the name was there: the file is new, under the name as
  // given. Otherwise the exact spelling wins when it exists.
  if (found == byUpperName_.end()) return exact;
  std::error_code error;
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  return found->second;
}

bool HostNameIndex::Exists(std::string_view name) const {
  if (name.empty() || name.find('/') != std::string_view::npos) return files_.Exists(name);
  return byUpperName_.count(toolkit::UpperCase(name)) > 0;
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
    if (part.empty() || part == ".") continue;
    const fs::path exact = path / part;
    std::error_code error;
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
    path = best ? *best : exact;
  }
  return fs::absolute(path).string();
}

}  // namespace archive
