#include "archive/member_commands.h"

#include "archive/host_names.h"
#include "archive/pak_check.h"
#include "archive/pak_file.h"

namespace archive {

int TestArchive(const toolkit::FileSystem& files, Teletype& out, const std::string& archiveName) {
  const std::string hostName = ArchiveHostName(files, archiveName);
  if (!files.Exists(hostName)) {
    out.Line("File not found: " + archiveName);
    return 1;
  }
  const PakFile pak = OpenPakFile(files, hostName);
  out.Line("Testing " + archiveName);
  const std::vector<PakProblem> problems = CheckPak(pak.index, pak.length);
  for (const PakProblem& problem : problems) {
    out.Line(DescribePakProblem(pak.index, problem, archiveName));
  }
  const std::size_t count = pak.index.members.size();
  if (problems.empty()) {
    out.Line(archiveName + " is sound: " + std::to_string(count) +
             (count == 1 ? " member" : " members"));
    return 0;
  }
  out.Line(archiveName + " is not sound: " + std::to_string(problems.size()) +
           (problems.size() == 1 ? " problem" : " problems"));
  return 1;
}

}  // namespace archive
