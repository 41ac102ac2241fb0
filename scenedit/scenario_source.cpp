/*
 * Finds, reads and writes a scenario where it lives: a plain file, or a member of a .PAK archive.
 * Also builds places from a command line or from tool operands. Each archive path opens through
 * OpenSoundArchive, which refuses a missing archive or one with data-damaging problems before any
 * member is read or rewritten. Read and write failures, thrown FatalErrors included, come back as
 * messages naming the file or archive. The document loader restores its names when a load fails.
 */
#include "scenedit/scenario_source.h"

#include <algorithm>

#include "archive/pak_check.h"
#include "archive/pak_file.h"
#include "archive/pak_writer.h"
#include "toolkit/dirsearch.h"
#include "toolkit/fatal.h"
#include "toolkit/text.h"

namespace orvane {
namespace {

// Case does not matter, and the name must be longer than the suffix: "x.pak" counts, ".PAK" alone
// does not.
bool EndsWithPak(std::string_view name) {
  return name.size() > 4 && toolkit::UpperCase(name.substr(name.size() - 4)) == ".PAK";
}

// Opens the archive of `place` and checks it; nullopt and the message when
// it is missing, unreadable or damaged.
std::optional<archive::PakFile> OpenSoundArchive(const toolkit::FileSystem& files,
                                                 const ScenarioPlace& place, std::string& message) {
  // Tested before opening so a missing archive gets a short "File not found" message.
  if (!files.Exists(place.archive)) {
    message = place.archive + ": File not found";
    return std::nullopt;
  }
  archive::PakFile pak = archive::OpenPakFile(files, place.archive);
  for (const archive::PakProblem& problem : archive::CheckPak(pak.index, pak.length)) {
    // Only problems that damage data refuse the archive; the others are let through.
    if (!archive::DamagesData(problem)) continue;
    message = place.archive + " is damaged (" +
              archive::DescribePakProblem(pak.index, problem, place.archive) +
              "); nothing was changed";
    return std::nullopt;
  }
  return pak;
}

}  // namespace

ScenarioPlace PlaceFromCommandLine(const toolkit::FileSystem& files, std::string_view text) {
  const std::string whole = toolkit::TrimSpaces(text);
  ScenarioPlace place{"", whole};
  const std::size_t blank = whole.find(' ');
  // A text without a blank, or one naming an existing file, is a plain file, so "MY SCEN.INI"
  // stays whole when that file exists.
  if (blank == std::string::npos || files.Exists(whole)) return place;
  const std::string first = whole.substr(0, blank);
  const std::string rest = toolkit::TrimSpaces(whole.substr(blank + 1));
  // Only exactly two words can be archive and member; "A.PAK B C" is taken as one file's name.
  if (rest.empty() || rest.find(' ') != std::string::npos) return place;
  // The first word must exist or end in .PAK, so "SCENARIO.PAK SCENA001.INI" splits even when no
  // such archive exists.
  if (!files.Exists(first) && !EndsWithPak(first)) return place;
  return {first, rest};
}

std::optional<std::string> ReadScenarioBytes(const toolkit::FileSystem& files,
                                             const ScenarioPlace& place,
                                             std::vector<std::uint8_t>& bytes) {
  try {
    if (!place.InArchive()) {
      bytes = files.ReadAll(place.name);
      return std::nullopt;
    }
    std::string message;
    const std::optional<archive::PakFile> pak = OpenSoundArchive(files, place, message);
    if (!pak) return message;
    const std::optional<std::size_t> member = archive::FindMember(pak->index, place.name);
    if (!member) return place.name + " is not in " + place.archive;
    bytes = archive::ReadMemberBytes(*pak, pak->index.members[*member]);
    return std::nullopt;
  } catch (const toolkit::FatalError& error) {
    // A thrown FatalError becomes a message naming the archive for a member, or the file itself
    // otherwise.
    return (place.InArchive() ? place.archive : place.name) + ": " + error.what();
  }
}

std::optional<std::string> ReadScenarioLines(const toolkit::FileSystem& files,
                                             const ScenarioPlace& place,
                                             std::vector<std::string>& lines) {
  std::vector<std::uint8_t> bytes;
  if (std::optional<std::string> failure = ReadScenarioBytes(files, place, bytes)) return failure;
  lines = toolkit::SplitFileLines(bytes);
  return std::nullopt;
}

PlaceList PlacesFromArguments(const std::vector<std::string>& operands) {
  PlaceList list;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (!EndsWithPak(operands[i])) {
      list.places.push_back({"", operands[i]});
    } else if (i + 1 < operands.size()) {
      list.places.push_back({operands[i], operands[i + 1]});
      ++i;
    } else {
      // An archive as the last operand sets the error, but the places found before it are still
      // returned.
      list.error = operands[i] + " needs the name of a member after it";
    }
  }
  return list;
}

std::optional<std::string> LoadScenarioDocument(const toolkit::FileSystem& files,
                                                const ScenarioPlace& place,
                                                ScenarioDocument& document) {
  std::vector<std::uint8_t> bytes;
  if (std::optional<std::string> failure = ReadScenarioBytes(files, place, bytes)) return failure;
  // The load's own message (too many lines) names the new place.
  const ScenarioPlace old = document.Place();
  // From here on a file goes by its name on disk (the external editor, the
  // save and the status panel), not by the spelling that found it.
  document.fileName = place.InArchive() ? place.name : files.StoredName(place.name);
  document.archiveName = place.archive;
  DocumentResult loaded = LoadDocument(document, bytes);
  if (loaded) return std::nullopt;
  // A failed load puts the old names back, so the document still names the place it came from.
  document.fileName = old.name;
  document.archiveName = old.archive;
  return loaded.message;
}

std::optional<std::string> WriteScenarioBytes(const toolkit::FileSystem& files,
                                              const ScenarioPlace& place, std::string_view bytes) {
  try {
    if (!place.InArchive()) {
      files.WriteAllAtomic(place.name, bytes);
      return std::nullopt;
    }
    std::string message;
    const std::optional<archive::PakFile> pak = OpenSoundArchive(files, place, message);
    if (!pak) return message;
    std::vector<std::uint8_t> buffer(archive::kTransferBufferSize);
    const archive::PakRewrite rewrite =
        archive::RewritePak(*pak, {{toolkit::UpperCase(place.name), {}, bytes}}, buffer);
    if (!rewrite.refusal.empty()) return place.archive + ": " + rewrite.refusal;
    return std::nullopt;
  } catch (const toolkit::FatalError& error) {
    return (place.InArchive() ? place.archive : place.name) + ": " + error.what();
  }
}

std::vector<ScenarioPlace> ListArchiveScenarios(const toolkit::FileSystem& files,
                                                std::string_view pattern) {
  std::vector<std::string> archives;
  toolkit::DirectorySearch search(files);
  for (int status = search.FindFirstEntry("*.PAK", 0); status == toolkit::kFindOk;
       status = search.FindNextEntry()) {
    archives.push_back(search.EntryName());
  }
  // Archives are sorted in plain string order, while members below are sorted ignoring case.
  std::sort(archives.begin(), archives.end());

  std::vector<ScenarioPlace> places;
  for (const std::string& name : archives) {
    try {
      const archive::PakFile pak = archive::OpenPakFile(files, name);
      // An archive whose index reports an error is passed over, and none of its members are
      // offered.
      if (pak.index.error != archive::PakIndexError::kNone) continue;
      std::vector<std::string> members;
      for (std::size_t i = 0; i < pak.index.members.size(); ++i) {
        const std::string memberName = pak.index.members[i].FileName();
        if (archive::IsPlainMemberName(memberName) &&
            toolkit::MatchesDosPattern("SCEN*.INI", memberName) &&
            toolkit::MatchesDosPattern(pattern, memberName) &&
            archive::FindMember(pak.index, memberName) == i) {
          members.push_back(memberName);
        }
      }
      std::sort(members.begin(), members.end(), [](const std::string& a, const std::string& b) {
        return toolkit::UpperCase(a) < toolkit::UpperCase(b);
      });
      for (std::string& member : members) places.push_back({name, std::move(member)});
    } catch (const toolkit::FatalError&) {
      // Unreadable now; choosing it would say why, so it is not offered.
    }
  }
  return places;
}

}  // namespace orvane
