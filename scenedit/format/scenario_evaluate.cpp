// EvaluateDocument: derives the section table, the house settings, the human
// house, the CHOAM presence and the map grid from the document's lines.
#include <string>
#include <string_view>

#include "scenedit/format/scenario_document.h"
#include "scenedit/format/scenario_text.h"

namespace orvane {

namespace {

constexpr std::size_t kBrainWidth = 5;

std::size_t Index(int n) {
  return static_cast<std::size_t>(n);
}

// The 1..19 structure index whose name equals `field` (already upper-cased
// and trimmed), or 0.
std::int16_t FindStructure(std::string_view field) {
  for (int i = 1; i < kStructureTypeCount; ++i) {
    if (UpperAscii(StructureType[Index(i)].name) == field) return static_cast<std::int16_t>(i);
  }
  return 0;
}

// The 1..17 unit index whose name equals `field` exactly (upper-cased, not
// trimmed), or 0.
std::int16_t FindUnit(std::string_view field) {
  for (int i = 1; i <= kLastPlaceableUnit; ++i) {
    if (UpperAscii(UnitName[Index(i)]) == field) return static_cast<std::int16_t>(i);
  }
  return 0;
}

// The 1..5 house whose name equals `field` (already upper-cased), or 0.
HouseId FindHouse(std::string_view field) {
  for (int i = kHouseAtreides; i <= kHouseFremen; ++i) {
    if (UpperAscii(HouseName[Index(i)]) == field) return static_cast<HouseId>(i);
  }
  return 0;
}

// Steps 4 to 6: headings, section ends, trailing blank lines.
void FindSections(ScenarioDocument& document) {
  std::string bracketed[kSectionCount + 1];
  for (int k = 1; k <= kSectionCount; ++k) {
    bracketed[k] = "[" + UpperTrimmed(SectionName[Index(k)]) + "]";
  }
  int previous = 0;
  for (int d = 1; d <= document.lineCount; ++d) {
    const std::string upper = UpperAscii(document.Line(d));
    for (int k = 1; k <= kSectionCount; ++k) {
      if (upper.find(bracketed[k]) == std::string::npos) continue;
      SectionInfo& section = document.sections[Index(k)];
      section.headerLine = static_cast<std::int16_t>(d);
      section.present = true;
      if (previous != 0)
        document.sections[Index(previous)].lastLine = static_cast<std::int16_t>(d - 1);
      previous = k;
      break;
    }
  }
  if (previous != 0) document.sections[Index(previous)].lastLine = document.lineCount;
  for (int k = 1; k <= kSectionCount; ++k) {
    SectionInfo& section = document.sections[Index(k)];
    if (!section.present) continue;
    while (section.lastLine > section.headerLine && IsBlankLine(document.Line(section.lastLine))) {
      --section.lastLine;
    }
    section.entryCount = static_cast<std::int16_t>(section.lastLine - section.headerLine);
  }
}

// Step 7: the keys of the four house sections. Returns false, with the
// messages filled, at the first non-blank line that holds none of the keys.
bool ReadHouseSections(ScenarioDocument& document, EvaluationResult& result) {
  for (int k = kSectionAtreides; k <= kSectionSardaukar; ++k) {
    const SectionInfo& section = document.sections[Index(k)];
    if (!section.present) continue;
    HouseSettings& house = document.houses[Index(k)];
    for (int j = section.headerLine + 1; j <= section.lastLine; ++j) {
      const std::string& line = document.Line(j);
      const std::string upper = UpperTrimmed(line);
      if (upper.empty()) continue;
      const auto line16 = static_cast<std::int16_t>(j);
      if (upper.find("QUOTA") != std::string::npos) {
        house.quota = ReadNumber(FromColumn(line, 7));
        house.quotaLine = line16;
      } else if (upper.find("CREDITS") != std::string::npos) {
        house.credits = ReadNumber(FromColumn(line, 9));
        house.creditsLine = line16;
      } else if (upper.find("BRAIN") != std::string::npos) {
        std::string brain(TrimBlanks(FromColumn(line, 7)));
        brain.resize(kBrainWidth, ' ');
        house.brain = brain;
        house.brainLine = line16;
      } else if (upper.find("MAXUNIT") != std::string::npos) {
        house.maxUnit = ReadNumber(FromColumn(line, 9));
        house.maxUnitLine = line16;
      } else {
        result.strange = true;
        result.messages = {"that ALSO was strange...", upper};
        return false;
      }
    }
  }
  return true;
}

// The text between two 0-based positions, exclusive of both.
std::string_view Between(std::string_view text, std::size_t open, std::size_t close) {
  return text.substr(open + 1, close - open - 1);
}

enum class LineKind { kNotEntry, kPlaced, kUnplaced };

// Step 10 for one line: reads a GEN or ID entry and places it on the grid.
LineKind PlaceEntry(std::string_view line, int lineNumber, MapGrid& grid) {
  const std::string text = UpperTrimmed(line) + ",";
  const std::size_t equals = text.find('=');
  MapCell anchor;
  anchor.Fline = static_cast<std::int16_t>(lineNumber);
  int position = 0;

  if (text.starts_with("GEN")) {
    // GEN<position>=<house>,<structure>
    const std::size_t comma1 = text.find(',');
    if (equals == std::string::npos || comma1 < equals) return LineKind::kNotEntry;
    const std::size_t comma2 = text.find(',', comma1 + 1);
    if (comma2 == std::string::npos) return LineKind::kNotEntry;
    position = ReadNumber(text.substr(3, equals - 3));
    anchor.Fwho = FindHouse(TrimBlanks(Between(text, equals, comma1)));
    anchor.Fstruct = FindStructure(TrimBlanks(Between(text, comma1, comma2)));
    if (anchor.Fwho == 0 || anchor.Fstruct == 0) return LineKind::kUnplaced;
    anchor.Ftype = kCellGeneral;
  } else {
    // <id>=<house>,<type>,<strength>,<position>,...
    std::size_t commas[4];
    std::size_t from = 0;
    for (std::size_t& comma : commas) {
      comma = text.find(',', from);
      if (comma == std::string::npos) return LineKind::kNotEntry;
      from = comma + 1;
    }
    const std::size_t houseStart = equals == std::string::npos ? 0 : equals + 1;
    if (houseStart > commas[0]) return LineKind::kUnplaced;  // "=" after the first comma
    position = ReadNumber(Between(text, commas[2], commas[3]));
    anchor.Fwho = FindHouse(TrimBlanks(text.substr(houseStart, commas[0] - houseStart)));
    const std::string_view type = Between(text, commas[0], commas[1]);
    anchor.Fstruct = FindStructure(TrimBlanks(type));
    if (anchor.Fstruct != 0) {
      anchor.Ftype = kCellStructure;
    } else {
      anchor.Fitem = FindUnit(type);
      anchor.Ftype = kCellUnit;
      anchor.Fsize1 = 1;
      anchor.Fsize2 = 1;
      if (anchor.Fitem == 0) return LineKind::kUnplaced;
    }
    if (anchor.Fwho == 0) return LineKind::kUnplaced;
  }
  if (anchor.Fstruct != 0) {
    anchor.Fsize1 = StructureType[Index(anchor.Fstruct)].xSize;
    anchor.Fsize2 = StructureType[Index(anchor.Fstruct)].ySize;
  }
  if (!IsMapCell(position)) return LineKind::kUnplaced;
  grid.Place(position, anchor);
  return LineKind::kPlaced;
}

// Step 10: every line from the UNITS heading (line 1 without one) to the
// end of STRUCTURES, in line order.
void PlaceEntries(const ScenarioDocument& document, MapGrid& grid, EvaluationResult& result) {
  const SectionInfo& units = document.sections[Index(kSectionUnits)];
  const SectionInfo& structures = document.sections[Index(kSectionStructures)];
  if (!structures.present) return;
  const int first = units.present ? units.headerLine : 1;
  for (int j = first; j <= structures.lastLine; ++j) {
    if (PlaceEntry(document.Line(j), j, grid) == LineKind::kUnplaced) {
      result.unplacedLines.push_back(static_cast<std::int16_t>(j));
    }
  }
}

}  // namespace

EvaluationResult EvaluateDocument(ScenarioDocument& document, MapGrid& grid,
                                  std::int16_t& houseFilter) {
  EvaluationResult result;
  // Steps 1 to 3: reset houses 1..4, the sections and the grid.
  for (int k = 1; k <= kSectionSardaukar; ++k) document.houses[Index(k)] = HouseSettings{};
  for (int k = 1; k <= kSectionCount; ++k) {
    SectionInfo& section = document.sections[Index(k)];
    section.headerLine = 0;
    section.lastLine = 0;
    section.present = false;
    section.entryCount = 0;
  }
  grid.Clear();

  FindSections(document);
  if (!ReadHouseSections(document, result)) return result;

  // Step 8: the human house; Sardaukar is never the human player.
  for (int k = kHouseAtreides; k <= kHouseHarkonnen; ++k) {
    if (UpperAscii(document.houses[Index(k)].brain) == "HUMAN") {
      document.humanHouse = static_cast<HouseId>(k);
      houseFilter = static_cast<std::int16_t>(k);
      result.humanFound = true;
      break;
    }
  }
  // Step 9.
  document.choamPresent = document.sections[Index(kSectionChoam)].entryCount > 0;
  PlaceEntries(document, grid, result);
  return result;
}

}  // namespace orvane
