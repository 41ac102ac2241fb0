// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace toolkit::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "toolkit-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates a folder with a unique name. On failure
    // path_ stays empty.
    char* made = ::mkdtemp(templ.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::path();
  }
  ~TempFolder() {
    // The error_code overloads keep the destructor from throwing while removing the folder.
    std::error_code ec;
    // Give back write permission so everything can be removed.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
    // remove_all deletes the folder and everything inside it.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = path_ / name;
    // Writes the bytes in binary mode, replacing any file with that name, and returns the full
    // path for the caller to pass on.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // Reads the whole file in binary mode. A missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Sets a file's modification time to a local date and time.
  void Stamp(const std::string& name, int year, int month, int day, int hour, int minute,
             int second) const {
    std::tm local{};
    // struct tm counts years from 1900 and months from 0, so the arguments are shifted to match.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime decide whether daylight saving time applies to that local time.
    local.tm_isdst = -1;
    // The access and modification times are both set to the same whole second.
    timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ::utimes((path_ / name).c_str(), times);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace toolkit::testing
