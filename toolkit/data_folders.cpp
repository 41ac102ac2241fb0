/*
 * Builds the search list of data folders for shipped documents: the installed data folder first,
 * then the share folder derived from the running executable's path, and gives that list to a new
 * FileSystem.
 */
#include "toolkit/data_folders.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "toolkit/build_info.h"

namespace toolkit {
namespace fs = std::filesystem;

std::vector<fs::path> ShippedDataFolders(const fs::path& executable) {
  std::vector<fs::path> folders{fs::path(std::string(kInstalledDataDir))};
  if (!executable.empty()) {
    const fs::path besides =
        (executable.parent_path() / ".." / "share" / std::string(kDataFolderName))
            .lexically_normal();
    if (std::find(folders.begin(), folders.end(), besides) == folders.end()) {
      folders.push_back(besides);
    }
  }
  return folders;
}

FileSystem ProgramFileSystem() {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  FileSystem files;
  // An unreadable /proc/self/exe gives an empty path, which leaves only the installed folder.
  files.SetDataFolders(ShippedDataFolders(ec ? fs::path() : executable));
  return files;
}

}  // namespace toolkit
