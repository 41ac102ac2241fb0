// A scenario file as the game itself reads it, beside the editor's own
// reading (scenario_document.h): a section begins at a line "[NAME]" (name
// compared ignoring case), a key is the text before the first "=" with the
// blanks around it removed, compared ignoring case. Used by the terrain and
// by the scenario check, which must see what the game sees.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One "key=value" line.
struct IniEntry {
  int line = 0;       // 1-based line number in the file
  std::string key;    // trimmed, as written
  std::string value;  // everything after the first "=", as written
};

// One section, from its heading to the next heading.
struct IniSection {
  std::string name;  // as written between the brackets, trimmed
  int headingLine = 0;
  std::vector<IniEntry> entries;
  std::vector<int> otherLines;  // non-blank lines without "=" (comments ";" not counted)
};

class GameIni {
 public:
  // `lines` are the file's lines without their ends; line 1 is lines[0].
  explicit GameIni(const std::vector<std::string>& lines);

  const std::vector<IniSection>& Sections() const { return sections_; }
  // The first section of that name (the one the game reads), or nullptr.
  const IniSection* Section(std::string_view name) const;
  // The first entry with that key in that section, or nullptr.
  const IniEntry* Find(std::string_view section, std::string_view key) const;

 private:
  std::vector<IniSection> sections_;
};

// True when the two texts are equal ignoring the case of a..z and the blanks
// at both ends.
bool SameName(std::string_view a, std::string_view b);

// The number at the start of `text` as the game's runtime converts it:
// leading blanks, an optional sign, the digits up to the first other
// character. nullopt when there are no digits. Values beyond +-1e9 are held
// there.
std::optional<long> GameNumber(std::string_view text);

// The comma-separated fields of `text`, each as written.
std::vector<std::string> SplitFields(std::string_view text);

}  // namespace orvane
