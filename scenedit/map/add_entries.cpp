/*
 * Adds lines to a scenario document: unit lines to UNITS, ID and general lines to STRUCTURES, and
 * the main screen's bulk unit runs. A unit line is copied from a template line of the same house.
 * PlanUnitAdd finds the template and the last id among the UNITS lines as they stand after
 * sorting. ComposeUnitLine rewrites the id, house, unit and position of the template, and
 * AddUnitRun sorts the section, opens lines after its last line and fills them. Single structure
 * and general lines go through InsertOne, which checks room first. Every add returns an AddResult
 * whose message says why it was refused.
 */
#include "scenedit/map/add_entries.h"

#include <algorithm>
#include <vector>

#include "scenedit/entry_editing.h"
#include "scenedit/format/scenario_text.h"
#include "scenedit/operations.h"
#include "scenedit/unit_pickers.h"
#include "toolkit/text.h"

namespace orvane {
namespace {

// Map positions run from 1 to 4096; a unit run must keep every position in this range.
constexpr int kFirstCell = 1;
constexpr int kLastCell = 4096;

// An out-of-range house gives empty text, so the composed line gets an empty house field.
std::string_view HouseText(HouseId house) {
  return house >= 0 && house < kHouseNameCount ? HouseName[static_cast<std::size_t>(house)] : "";
}

std::string UnitText(int unit) {
  return unit >= 0 && unit < kUnitNameCount ? std::string(UnitName[static_cast<std::size_t>(unit)])
                                            : std::string();
}

std::string StructureText(int structure) {
  if (structure < 0 || structure >= kStructureTypeCount) return {};
  return std::string(TrimBlanks(StructureType[static_cast<std::size_t>(structure)].name));
}

// Position of the n-th comma (1-based), npos when there are fewer.
std::size_t NthComma(std::string_view text, int n) {
  std::size_t at = std::string_view::npos;
  for (int i = 0; i < n; ++i) {
    at = text.find(',', at == std::string_view::npos ? 0 : at + 1);
    if (at == std::string_view::npos) return at;
  }
  return at;
}

AddResult Refused(std::string message) {
  AddResult result;
  result.message = std::move(message);
  return result;
}

const SectionInfo& Section(const ScenarioDocument& document, SectionId id) {
  return document.sections[static_cast<std::size_t>(id)];
}

// Opens one line after `after` and writes `text` there.
AddResult InsertOne(ScenarioDocument& document, int after, const std::string& text) {
  // Room is checked before any line is opened, so a full document refuses without inserting.
  if (auto full = CheckRoom(document, 1)) return Refused(*full);
  DocumentResult opened = InsertLines(document, after + 1, 1);
  if (!opened) return Refused(opened.message);
  document.SetLine(after + 1, text);
  AddResult result;
  result.ok = true;
  result.line = after + 1;
  return result;
}

// The lines of UNITS from its heading to its last line as a unit add
// leaves them: the heading first, then the entries in ascending byte order
// (the order SortLineRange gives). Index i stands for line headerLine + i.
std::vector<std::string> UnitsAfterSort(const ScenarioDocument& document) {
  const SectionInfo& units = Section(document, kSectionUnits);
  std::vector<std::string> lines;
  if (!units.present) return lines;
  for (int n = units.headerLine; n <= units.lastLine; ++n) lines.push_back(document.Line(n));
  // The heading at index 0 stays first; std::sort on strings compares bytes, matching
  // SortLineRange.
  std::sort(lines.begin() + 1, lines.end());
  return lines;
}

}  // namespace

std::string ThreeDigits(int number) {
  std::string digits = std::to_string(number);
  // Example: 7 gives "007", 42 gives "042", 1234 stays "1234" and negative numbers are not padded.
  if (digits.size() < 3 && number >= 0) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

std::optional<std::string> ComposeUnitLine(std::string_view templateLine, int id, HouseId house,
                                           int unit, int cell) {
  // The template needs "=" as its sixth character, after two characters and a three-digit id.
  if (templateLine.size() < 6 || templateLine[5] != '=') return std::nullopt;
  const std::size_t second = NthComma(templateLine, 2);
  const std::size_t third = NthComma(templateLine, 3);
  const std::size_t fourth = NthComma(templateLine, 4);
  if (fourth == std::string_view::npos) return std::nullopt;
  // The first two fields are replaced whole, the third field is kept with both of its commas, and
  // everything from the fourth comma on is kept. Example: "AB012=h,u,256,1234,64,x" with id 13,
  // house H, unit U and cell 77 gives "AB013=H,U,256,77,64,x".
  return std::string(templateLine.substr(0, 2)) + ThreeDigits(id) + "=" +
         std::string(HouseText(house)) + "," + UnitText(unit) +
         std::string(templateLine.substr(second, third - second + 1)) + std::to_string(cell) +
         std::string(templateLine.substr(fourth));
}

UnitPlan PlanUnitAdd(const ScenarioDocument& document, HouseId house) {
  UnitPlan plan;
  const SectionInfo& units = Section(document, kSectionUnits);
  if (!units.present) {
    plan.message = "No [UNITS] heading in the file: create one before adding units";
    return plan;
  }
  // The entries as they stand after the sort that the add does first.
  const std::vector<std::string> sorted = UnitsAfterSort(document);
  auto lineAfterSort = [&](int n) -> std::string {
    return sorted[static_cast<std::size_t>(n - units.headerLine)];
  };

  // Falls back to the line just above the heading; a line that ComposeUnitLine rejects makes the
  // plan fail below.
  std::string templ = document.Line(units.headerLine - 1);
  // Searches backward, so the template is the house's last line in sorted order. The house name
  // may appear anywhere in the line, in any case.
  for (int n = units.lastLine; n >= units.headerLine; --n) {
    std::string text = lineAfterSort(n);
    if (ContainsIgnoringCase(text, HouseText(house))) {
      templ = std::move(text);
      break;
    }
  }
  const std::string last = lineAfterSort(units.lastLine);
  plan.unitTemplate.text = templ;
  // lastId comes from the last sorted line of any house. "AB012=..." gives 12, and new ids
  // continue at 13.
  plan.unitTemplate.lastId = last.size() > 2 ? ReadNumber(last.substr(2, 3)) : 0;
  // A trial compose with placeholder values checks only the template's shape.
  if (!ComposeUnitLine(templ, 1, house, 1, 1)) {
    plan.message = std::string(kWeirdTemplate) + "\nNo unit line of " +
                   std::string(HouseText(house)) + " in [UNITS] to copy the other fields from";
    return plan;
  }
  plan.ok = true;
  return plan;
}

AddResult AddUnitRun(ScenarioDocument& document, int unit, HouseId house, int start, int step,
                     int count) {
  // A count below 1 succeeds without touching the document.
  if (count < 1) {
    AddResult nothing;
    nothing.ok = true;
    return nothing;
  }
  UnitPlan plan = PlanUnitAdd(document, house);
  if (!plan.ok) return Refused(plan.message);
  // long long keeps start + (count - 1) * step from overflowing. Example: start 4090, step 1 and
  // count 10 end at 4099 and are refused; start 5, step -1 and count 10 end at -4.
  const long long first = start;
  const long long last = start + static_cast<long long>(count - 1) * step;
  if (std::min(first, last) < kFirstCell || std::max(first, last) > kLastCell) {
    return Refused("Positions " + std::to_string(first) + " to " + std::to_string(last) +
                   " do not all lie on the map (1 to 4096): nothing added");
  }
  if (auto full = CheckRoom(document, count)) return Refused(*full);

  // Taken by value, so headerLine and lastLine stay those from before the sort and the insert.
  const SectionInfo units = Section(document, kSectionUnits);
  // Sorting first gives the document the same order in which PlanUnitAdd chose the template and
  // the last id.
  SortLineRange(document, units.headerLine + 1, units.lastLine);
  const int at = units.lastLine + 1;
  DocumentResult opened = InsertLines(document, at, count);
  if (!opened) return Refused(opened.message);
  for (int k = 1; k <= count; ++k) {
    // ComposeUnitLine already accepted this template in PlanUnitAdd, so the optional holds a
    // value. Line k gets id lastId + k and position start + (k - 1) * step.
    document.SetLine(at + k - 1,
                     *ComposeUnitLine(plan.unitTemplate.text, plan.unitTemplate.lastId + k, house,
                                      unit, start + (k - 1) * step));
  }
  AddResult result;
  result.ok = true;
  result.line = at;
  return result;
}

AddResult AddUnit(ScenarioDocument& document, int unit, int cell, HouseId house) {
  return AddUnitRun(document, unit, house, cell, 1, 1);
}

AddResult AddStructure(ScenarioDocument& document, int cell, int structure, HouseId house) {
  const SectionInfo& structures = Section(document, kSectionStructures);
  if (!structures.present) {
    return Refused("No [STRUCTURES] heading in the file: create one before adding structures");
  }
  // Takes the largest number between "ID" (in any case) and "=": "ID017=..." gives 17, so the new
  // line gets "ID018".
  int largest = 0;
  for (int n = structures.headerLine; n <= structures.lastLine; ++n) {
    const std::string& text = document.Line(n);
    if (text.size() < 2 || UpperAscii(text.substr(0, 2)) != "ID") continue;
    const std::size_t equals = text.find('=');
    const std::string number =
        text.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    largest = std::max<int>(largest, ReadNumber(number));
  }
  // The new line goes after the section's last line, with a fixed third field of 256.
  return InsertOne(document, structures.lastLine,
                   "ID" + ThreeDigits(largest + 1) + "=" + std::string(HouseText(house)) + "," +
                       StructureText(structure) + ",256," + std::to_string(cell));
}

GeneralLookup FindGeneral(const ScenarioDocument& document, int cell) {
  GeneralLookup lookup;
  const SectionInfo& structures = Section(document, kSectionStructures);
  if (!structures.present) return lookup;
  // lastGeneralLine follows each GEN line scanned up to the match, or up to the end of the section
  // when nothing matches.
  for (int n = structures.headerLine; n <= structures.lastLine; ++n) {
    const std::string& text = document.Line(n);
    if (text.size() < 3 || UpperAscii(text.substr(0, 3)) != "GEN") continue;
    const std::size_t equals = text.find('=');
    const int position =
        ReadNumber(text.substr(3, equals == std::string::npos ? std::string::npos : equals - 3));
    lookup.lastGeneralLine = n;
    if (position == cell) {
      lookup.found = true;
      lookup.foundLine = n;
      return lookup;
    }
  }
  // With no GEN line at all, a new general line goes straight after the heading.
  if (lookup.lastGeneralLine == 0) lookup.lastGeneralLine = structures.headerLine;
  return lookup;
}

AddResult AddGeneral(ScenarioDocument& document, int cell, int structure, HouseId house,
                     int replaceLine, int lastGeneralLine) {
  const std::string text = "GEN" + std::to_string(cell) + "=" + std::string(HouseText(house)) +
                           "," + StructureText(structure);
  // A positive replaceLine overwrites that line in place; SetLine fails for a line outside the
  // file.
  if (replaceLine > 0) {
    if (!document.SetLine(replaceLine, text)) {
      return Refused("Line " + std::to_string(replaceLine) + " is not in the file");
    }
    AddResult result;
    result.ok = true;
    result.line = replaceLine;
    return result;
  }
  // A general entry goes into STRUCTURES only: never before line 1 or
  // outside the section's heading.
  if (lastGeneralLine < 1 || !Section(document, kSectionStructures).present) {
    return Refused("No [STRUCTURES] heading in the file: create one before adding structures");
  }
  return InsertOne(document, lastGeneralLine, text);
}

// --- The bulk adds of the main screen (Alt-G, Alt-A) ---

namespace {

// The number between the third-last and the second-last comma of a unit
// line (its position); 0 when the line has fewer than three commas.
int PositionFromEnd(std::string_view line) {
  // Counting from the end matches ComposeUnitLine's position field: "ID001=H,U,256,1234,64,x"
  // gives 1234.
  std::vector<std::size_t> commas;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',') commas.push_back(i);
  }
  if (commas.size() < 3) return 0;
  const std::size_t from = commas[commas.size() - 3] + 1;
  const std::size_t to = commas[commas.size() - 2];
  return ReadNumber(line.substr(from, to - from));
}

// A refusal on its own lines; the editor goes on after a key.
void ShowRefusal(OrvaneState& state, const std::string& message) {
  toolkit::Console& console = state.console();
  if (console.CursorColumn() != 1) console.NewLine();
  console.PrintLine(message);
  console.Print("Nothing was added. Hit a key to go back to the editor");
  console.WaitAnyKey();
}

// Mode 1: the largest position among the listed house's UNITS lines, shown
// line by line; the run starts above it. The lines are shown in the order
// and with the line numbers the add's sort gives them; the document itself
// is sorted only when lines are really added.
int StartFromMaximum(OrvaneState& state) {
  toolkit::Console& console = state.console();
  // Called only after the plan succeeded, so UNITS is present here.
  const SectionInfo& units = state.document.sections[kSectionUnits];
  const std::string_view house = HouseText(state.houseFilter);
  // The sorted view gives the line numbers the lines will have after the add's sort.
  const std::vector<std::string> sorted = UnitsAfterSort(state.document);
  int largest = 0;
  for (int n = units.headerLine; n <= units.lastLine; ++n) {
    const std::string& line = sorted[static_cast<std::size_t>(n - units.headerLine)];
    // House 0 ("ALL") takes every line, as the main list does.
    if (state.houseFilter != kHouseAll && !ContainsIgnoringCase(line, house)) continue;
    const int position = PositionFromEnd(line);
    largest = std::max(largest, position);
    const int row = console.CursorRow();
    // Columns: line number at 1, the line's position at 15, and the running maximum at 29.
    console.Print(toolkit::NumberItem(n));
    console.Locate(row, 15);
    console.Print(toolkit::NumberItem(position));
    console.Locate(row, 29);
    console.Print(toolkit::NumberItem(largest));
    console.NewLine();
  }
  console.PrintLine(std::string(40, '='));
  console.PrintLine("Using Maximum (+1)" + toolkit::NumberItem(largest) + "(" +
                    toolkit::NumberDigits(largest + 1) + ")");
  console.PrintLine("And Doing it Sequential (+)");
  // Example: positions 100, 340 and 220 give 341 as the first position of the run.
  return largest + 1;
}

}  // namespace

void AddUnitsInBulk(OrvaneState& state, int mode) {
  toolkit::Console& console = state.console();
  console.Cls();
  console.NewLine();
  console.PrintLine("Pick Item to Add to Human Player's UNIT category:");
  const std::optional<int> unit = PickUnit(state, state.whatPickerRow);
  // Leaving the picker without a choice adds nothing.
  if (!unit) return;

  // Units always go to the human house, whatever the house filter shows.
  const HouseId house = state.document.humanHouse;
  // The plan is checked before any number is asked for, so a missing heading or template is
  // reported first.
  const UnitPlan plan = PlanUnitAdd(state.document, house);
  if (!plan.ok) {
    ShowRefusal(state, plan.message);
    return;
  }

  int start = 0;
  int step = 1;
  if (mode == 1) {
    start = StartFromMaximum(state);
  } else {
    console.NewLine();
    start = console.InputInt16("Input Starting Coordinate:", false);
    // A start of 0 cancels, and so does any direction key other than + or -.
    if (start == 0) return;
    console.Print("Which way, Increment(+) or Decrement(-)");
    const char way = console.GetChar();
    if (way != '+' && way != '-') return;
    step = way == '+' ? 1 : -1;
    console.PrintLine(std::string(1, way));
  }
  // Amounts below 1 ask for no lines: nothing changes.
  const int amount = console.InputInt16("Input amount to create:", false);
  if (amount < 1) return;
  // AddUnitRun plans again and checks the whole range of positions and the room before changing
  // anything.
  const AddResult added = AddUnitRun(state.document, *unit, house, start, step, amount);
  if (!added) ShowRefusal(state, added.message);
}

}  // namespace orvane
