// Directory search with DOS semantics over the host file system.
#include "toolkit/dirsearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <system_error>

namespace toolkit {
namespace fs = std::filesystem;

namespace {

char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

bool DosNameChar(char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 'a' && c <= 'z') return true;
  if (c >= '0' && c <= '9') return true;
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '-':
    case '@':
    case '^':
    case '_':
    case '`':
    case '{':
    case '}':
    case '~':
      return true;
    default:
      return false;
  }
}

// Whether a host name has the NAME.EXT form: 1..8 name characters, then
// optionally a dot and 1..3 extension characters. A leading dot (a hidden
// file) is kept as part of the name and not counted.
bool HasDosForm(std::string_view name) {
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string_view::npos && (ext.empty() || ext.size() > 3)) return false;
  for (char c : base) {
    if (!DosNameChar(c)) return false;
  }
  for (char c : ext) {
    if (!DosNameChar(c)) return false;
  }
  return true;
}

// Case-insensitive wildcard match: '*' any run, '?' exactly one character.
bool GlobMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || UpperChar(pattern[p]) == UpperChar(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (GlobMatch(pattern, name)) return true;
  // "NAME.*" also matches a name without an extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    return GlobMatch(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

// Splits "A\B\C" into its non-empty parts.
std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Follows `parts` down from `start`, each matched case-insensitively.
bool ResolveFolder(fs::path start, const std::vector<std::string>& parts, fs::path& out) {
  std::error_code ec;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      start = start.parent_path();
      continue;
    }
    fs::path exact = start / part;
    if (fs::is_directory(exact, ec)) {
      start = exact;
      continue;
    }
    const std::string wanted = Upper(part);
    std::vector<fs::path> candidates;
    for (const auto& entry : fs::directory_iterator(start, ec)) {
      if (Upper(entry.path().filename().string()) == wanted && entry.is_directory(ec)) {
        candidates.push_back(entry.path());
      }
    }
    if (candidates.empty()) return false;
    std::sort(candidates.begin(), candidates.end());
    start = candidates.front();
  }
  out = start;
  return true;
}

std::string DosFolderForm(const fs::path& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  if (ec) absolute = folder;
  std::string out;
  for (const std::string& part : SplitPath(absolute.lexically_normal().string())) {
    if (!out.empty()) out += '\\';
    out += Upper(part);
  }
  return out;
}

void PackStamp(std::time_t when, std::uint16_t& date, std::uint16_t& time) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) local = std::tm{};
  int year = local.tm_year + 1900;
  int month = local.tm_mon + 1, day = local.tm_mday;
  int hour = local.tm_hour, minute = local.tm_min, second = local.tm_sec;
  if (year < 1980) {
    year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  } else if (year > 2107) {
    year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
  }
  second = std::min(second, 59);
  date = static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  time = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  return WildcardMatch(pattern, name);
}

DirectorySearch::DirectorySearch(const FileSystem& files) : files_(files) {}

DirectorySearch::~DirectorySearch() {
  if (listedFd_ >= 0) ::close(listedFd_);
}

bool DirectorySearch::ListFolder(const fs::path& folder) {
  if (reuseListing_ && listedFd_ >= 0 && folder.native() == listedFolder_.native()) return true;
  if (listedFd_ >= 0) ::close(listedFd_);
  listedFd_ = -1;
  listing_.clear();
  listedFolder_ = folder;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // The listing reads through its own descriptor; `fd` stays for lookups.
  DIR* dir = ::fdopendir(::dup(fd));
  if (dir == nullptr) {
    ::close(fd);
    return false;
  }
  listedFd_ = fd;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view host(entry->d_name);
    if (host == "." || host == "..") continue;
    listing_.emplace_back(Upper(host), std::string(host));
  }
  ::closedir(dir);
  // Listed in the order of their DOS names (then host names), the same on
  // every run; DOS gives the directory's order, which callers sort anyway.
  std::sort(listing_.begin(), listing_.end());
  return true;
}

int DirectorySearch::FindFirstEntry(std::string_view pattern, int mask) {
  if (pattern.empty()) return -1;
  matches_.clear();
  skipped_.clear();
  current_ = 0;

  // The drive is always the one CurrentDriveLetter names.
  std::string_view rest = pattern;
  bool absolute = false;
  if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
  if (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) absolute = true;
  std::size_t cut = rest.find_last_of("\\/");
  std::string_view folderPart =
      cut == std::string_view::npos ? std::string_view() : rest.substr(0, cut);
  std::string_view namePattern = cut == std::string_view::npos ? rest : rest.substr(cut + 1);

  // The current directory unless the pattern names another folder.
  fs::path resolved;
  const fs::path* folder = &files_.CurrentDirectory();
  if (absolute || !folderPart.empty()) {
    std::vector<std::string> parts = SplitPath(folderPart);
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "\\") + Upper(part);
    if (absolute && joined == DosFolderForm(files_.CurrentDirectory())) {
      // The DOS form of the current directory leads straight back to it.
    } else if (!ResolveFolder(absolute ? fs::path("/") : files_.CurrentDirectory(), parts,
                              resolved)) {
      return kFindPathNotFound;
    } else {
      folder = &resolved;
    }
  }
  if (namePattern.empty()) return kFindFileNotFound;

  if (!ListFolder(*folder)) return kFindPathNotFound;
  // A pattern without wildcards matches the names of its own upper case
  // only: those sort together, so only their run is looked at.
  auto first = listing_.begin();
  auto last = listing_.end();
  if (namePattern.find_first_of("*?") == std::string_view::npos) {
    const std::string wanted = Upper(namePattern);
    first = std::lower_bound(first, last, std::make_pair(wanted, std::string()));
    last = first;
    while (last != listing_.end() && last->first == wanted) ++last;
  }

  for (auto entry = first; entry != last; ++entry) {
    const std::string& dosName = entry->first;
    const std::string& host = entry->second;
    // Only names the pattern matches are looked up (one call each,
    // relative to the folder).
    if (!WildcardMatch(namePattern, dosName)) continue;
    if (!HasDosForm(host)) {
      // Said to callers that name files (the archive tool), so a file is
      // never left out without a word.
      struct stat st {};
      if (host.front() != '.' && ::fstatat(listedFd_, host.c_str(), &st, 0) == 0 &&
          !S_ISDIR(st.st_mode)) {
        skipped_.push_back({host, !S_ISREG(st.st_mode)});
      }
      continue;
    }
    // Two host spellings of one DOS name: only the first (the one a
    // lookup by that name opens) is listed. Spellings of one name sort
    // next to each other, so the last match is the only one to compare.
    if (!matches_.empty() && matches_.back().name == dosName) continue;
    struct stat st {};
    if (::fstatat(listedFd_, host.c_str(), &st, 0) != 0) continue;
    int attributes = 0;
    if (S_ISDIR(st.st_mode)) {
      if (!(mask & attr::kDirectory)) continue;
      attributes |= attr::kDirectory;
    } else if (S_ISREG(st.st_mode)) {
      attributes |= attr::kArchive;
    } else {
      // Devices, pipes and sockets are no DOS files.
      if (host.front() != '.' && WildcardMatch(namePattern, dosName)) {
        skipped_.push_back({host, true});
      }
      continue;
    }
    if (host.front() == '.') {
      if (!(mask & attr::kHidden)) continue;
      attributes |= attr::kHidden;
    }
    if (!(st.st_mode & S_IWUSR)) attributes |= attr::kReadOnly;
    Match match;
    match.name = dosName;
    match.host = host;
    match.file = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                  static_cast<std::uint64_t>(st.st_size)};
    match.attributes = attributes;
    match.size = S_ISDIR(st.st_mode) ? 0
                 : static_cast<std::uint64_t>(st.st_size) > 0xFFFFFFFFULL
                     ? 0xFFFFFFFFU
                     : static_cast<std::uint32_t>(st.st_size);
    PackStamp(st.st_mtime, match.date, match.time);
    matches_.push_back(std::move(match));
  }
  return matches_.empty() ? kFindFileNotFound : kFindOk;
}

int DirectorySearch::FindNextEntry() {
  if (current_ + 1 >= matches_.size()) {
    current_ = matches_.size();
    return kFindNoMoreFiles;
  }
  ++current_;
  return kFindOk;
}

DirectorySearch::HostFile DirectorySearch::EntryHostFile() const {
  return current_ < matches_.size() ? matches_[current_].file : HostFile{};
}

std::filesystem::path DirectorySearch::EntryPath() const {
  return current_ < matches_.size() ? listedFolder_ / matches_[current_].host
                                    : std::filesystem::path();
}

std::string DirectorySearch::EntryHostPath() const {
  return current_ < matches_.size() ? listedFolder_.native() + "/" + matches_[current_].host
                                    : std::string();
}

int DirectorySearch::EntryAttributes() const {
  return current_ < matches_.size() ? matches_[current_].attributes : 0;
}

int DirectorySearch::EntryName(std::string& buffer) const {
  if (buffer.size() < 12) return -1;
  if (current_ >= matches_.size()) return 0;
  const std::string& name = matches_[current_].name;
  buffer.replace(0, name.size(), name);
  return static_cast<int>(name.size());
}

std::string DirectorySearch::EntryName() const {
  return current_ < matches_.size() ? matches_[current_].name : std::string();
}

EntrySizeWords DirectorySearch::EntrySize() const {
  EntrySizeWords words;
  if (current_ < matches_.size()) {
    words.low = static_cast<std::uint16_t>(matches_[current_].size & 0xFFFF);
    words.high = static_cast<std::uint16_t>(matches_[current_].size >> 16);
  }
  return words;
}

EntryClock DirectorySearch::EntryTime() const {
  EntryClock clock;
  if (current_ < matches_.size()) {
    std::uint16_t t = matches_[current_].time;
    clock.hour = t >> 11;
    clock.minute = (t >> 5) & 0x3F;
    clock.second = (t & 0x1F) * 2;
  }
  return clock;
}

EntryCalendar DirectorySearch::EntryDate() const {
  EntryCalendar calendar;
  if (current_ < matches_.size()) {
    std::uint16_t d = matches_[current_].date;
    calendar.year = 1980 + (d >> 9);
    calendar.month = (d >> 5) & 0x0F;
    calendar.day = d & 0x1F;
  }
  return calendar;
}

std::string DirectorySearch::CurrentDriveLetter() const {
  return "C";
}

int DirectorySearch::CurrentDirectory(std::string& buffer64) const {
  std::string form = DosFolderForm(files_.CurrentDirectory());
  // A deep host path does not fit DOS's 64 characters; the buffer grows
  // rather than cutting the path, so the pattern built from it still leads
  // back here.
  if (buffer64.size() < form.size() + 1) buffer64.resize(form.size() + 1, ' ');
  buffer64.replace(0, form.size(), form);
  buffer64[form.size()] = '\0';
  return static_cast<int>(form.size());
}

}  // namespace toolkit
