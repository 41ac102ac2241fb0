// Where a scenario document lives: a file of the current directory, or a
// member of a PAK archive there (the game keeps its scenarios in
// SCENARIO.PAK).
#pragma once

#include <cstddef>
#include <string>

namespace orvane {

struct ScenarioPlace {
  std::string archive;  // empty: `name` is a plain file
  std::string name;     // the file's name, or the member's name in the archive

  bool InArchive() const { return !archive.empty(); }
  // "SCENA001.INI", or the archive and the member: "SCENARIO.PAK:SCENA001.INI".
  std::string Label() const;
  // The label in at most `width` characters: an archive's ".PAK" is left
  // out first ("SCENARIO:SCENA001.INI"), then the end is cut.
  std::string Label(std::size_t width) const;
};

}  // namespace orvane
