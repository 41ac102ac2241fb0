// Reading and writing the scenario document where it lives: a file of the
// current directory or a member of a PAK archive there. The editor's
// loads and saves, its start-up and its command-line modes all go through
// these, so an archive member behaves like a file everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenedit/format/scenario_document.h"
#include "scenedit/format/scenario_place.h"
#include "toolkit/files.h"

namespace orvane {

// The place a command line names. The whole text is a file's name when a
// file of that name exists (a name may hold blanks), and also when no
// archive form fits; it is "archive member" when the text is two words and
// the first names an existing file or ends in ".PAK".
ScenarioPlace PlaceFromCommandLine(const toolkit::FileSystem& files, std::string_view text);

// Reads the scenario's bytes into `bytes`. On failure returns the message,
// naming the file or the archive and the member ("SCENARIO.PAK: File not
// found", "SCENA009.INI is not in SCENARIO.PAK", "SCENARIO.PAK is
// damaged: ..."), and `bytes` is left as it was. An archive whose index
// cannot be read, or with a member that reaches past its end or lies over
// the index or another member, counts as damaged as a whole.
std::optional<std::string> ReadScenarioBytes(const toolkit::FileSystem& files,
                                             const ScenarioPlace& place,
                                             std::vector<std::uint8_t>& bytes);

// The scenario's text lines (FileSystem::ReadLines's split); the failure
// message as ReadScenarioBytes gives it.
std::optional<std::string> ReadScenarioLines(const toolkit::FileSystem& files,
                                             const ScenarioPlace& place,
                                             std::vector<std::string>& lines);

// The scenarios named by the operands of the file tools (--check,
// --terrain, --map-png): each operand is a file, except that one ending in
// ".PAK" is an archive and the operand after it a member of it
// ("SCENARIO.PAK SCENA001.INI"). `error` says when an archive has no
// member after it.
struct PlaceList {
  std::vector<ScenarioPlace> places;
  std::string error;
};
PlaceList PlacesFromArguments(const std::vector<std::string>& operands);

// Loads the document from `place` (not evaluated). On success the
// document's fileName and archiveName are the place's; on failure the
// document is as it was and the message is returned.
std::optional<std::string> LoadScenarioDocument(const toolkit::FileSystem& files,
                                                const ScenarioPlace& place,
                                                ScenarioDocument& document);

// Writes `bytes` as the scenario: a plain file is replaced atomically; a
// member is written back into its archive, which is written anew beside
// the old one and put in its place only when complete, every other member
// byte for byte as it was and in its old order (a member not yet in the
// archive is added at its end). On failure the message is returned and
// the file or archive is as it was.
std::optional<std::string> WriteScenarioBytes(const toolkit::FileSystem& files,
                                              const ScenarioPlace& place, std::string_view bytes);

// The scenario members (scen*.ini) that match `pattern` in the *.pak files
// of the current directory, by archive name and then member name; the
// first member of a name only. Archives that cannot be read are passed
// over (opening one of their members says why).
std::vector<ScenarioPlace> ListArchiveScenarios(const toolkit::FileSystem& files,
                                                std::string_view pattern);

}  // namespace orvane
