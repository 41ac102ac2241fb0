// The archive tool's command line: one option, an archive name and, for
// creating, a file pattern, all taken from the command-line tail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace archive {

enum class BrannicCommand {
  kUsage,           // empty tail, missing archive name or unknown option
  kView,            // -V archive
  kExtract,         // -E archive
  kCreate,          // -A archive pattern
  kExtractMembers,  // -X archive member... (names or wildcards)
  kReplace,         // -R archive file... (names or wildcards)
  kTest,            // -T archive
};

// One parsed command line. For kUsage the names are empty; the pattern is
// used by kCreate, kExtractMembers and kReplace (the latter two need one).
struct CommandLine {
  BrannicCommand command = BrannicCommand::kUsage;
  std::string archiveName;  // upper case
  std::string pattern;      // upper case, as typed after the first blank
};

// Upper-cases and trims the tail; the option is its first two characters,
// the rest (trimmed) is the archive name up to the first blank and the
// pattern after it. No blank is needed after the option ("-vscen.pak").
CommandLine ParseCommandTail(std::string_view tail);

// The usage text: the lines printed for a wrong command line.
const std::vector<std::string>& UsageLines();

}  // namespace archive
