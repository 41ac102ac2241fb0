/*
 * Carries out the main screen's unit-editing commands and the section sort. Each editing command
 * asks for its values on the console, using PickUnit for unit names or the marker over the listed
 * rows, and stores them in the state's searchText, replaceText and chosenLine. It then calls
 * ReplaceTypeField, which rewrites fields of the UNITS lines through ScenarioDocument::SetLine.
 * searchText chooses the mode: "*" for every listed line, "?" for chosenLine alone, and any other
 * text for a field equal to it. The section sort reorders whole lines instead and then evaluates
 * the document again.
 */
#include "scenedit/entry_editing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenedit/format/scenario_text.h"
#include "scenedit/main_screen.h"
#include "scenedit/operations.h"
#include "scenedit/unit_pickers.h"
#include "toolkit/fatal.h"
#include "toolkit/keys.h"
#include "toolkit/text.h"

namespace orvane {
namespace {

// Characters after which the next letter stays upper-case in CapitaliseWords; a blank is handled
// on its own.
constexpr std::string_view kWordStarters = "\".,\\/-+[]{}()";
constexpr std::string_view kMarker = "\xAE\xAE\xAE\xAF\xAF\xAF";  // «««»»»
// The marker of item i is drawn on row i + kFirstItemRow - 1 at this column.
constexpr int kMarkerColumn = 13;
constexpr int kFirstItemRow = 6;

// Indexes UnitName directly, so `unit` must be an index PickUnit returned.
std::string UnitText(int unit) {
  return std::string(UnitName[static_cast<std::size_t>(unit)]);
}

// Evaluates after a command that moved lines. A house section that cannot
// be read ends the program, as everywhere in the editor.
void Evaluate(OrvaneState& state) {
  EvaluationResult result = EvaluateDocument(state.document, state.grid, state.houseFilter);
  if (result.strange) {
    std::string message;
    // Joins the messages one per line, with no newline before the first.
    for (const std::string& line : result.messages) message += message.empty() ? line : "\n" + line;
    throw toolkit::FatalError(message);
  }
}

// F9's cursor mode: a marker over the listed rows. Returns the chosen
// document line, 0 on Esc.
int PickListedLineWithMarker(OrvaneState& state) {
  toolkit::Console& console = state.console();
  // Only rows that fit on screen take part: with 30 screen rows and 40 listed lines m is 25, so
  // items from 26 on cannot be reached.
  const int m = std::min<int>(state.ScreenRows - 5, state.listCount);
  if (m < 1) return 0;
  int item = 1;
  console.PutText(item + 5, kMarkerColumn, kMarker);
  for (;;) {
    const toolkit::KeyCode key = console.GetKey();
    int next = item;
    switch (key) {
      case toolkit::keys::kUp:
        next = std::max(1, item - 1);
        break;
      case toolkit::keys::kDown:
        next = std::min(m, item + 1);
        break;
      case toolkit::keys::kHome:
        next = 1;
        break;
      case toolkit::keys::kEnd:
        next = m;
        break;
      case toolkit::keys::kLeft:
        next = CursorLeftTarget(m);
        break;
      case toolkit::keys::kRight:
        next = CursorRightTarget(m);
        break;
      case toolkit::keys::kEnter:
        // ListedLines is indexed from 1 and turns the item number into its document line.
        return state.ListedLines[static_cast<std::size_t>(item)];
      case toolkit::keys::kEsc:
      case toolkit::keys::kWindowClose:
        return 0;
      default:
        continue;
    }
    // The old marker is overwritten with as many blanks as it has bytes before being drawn at the
    // new row.
    console.PutText(item + kFirstItemRow - 1, kMarkerColumn, std::string(kMarker.size(), ' '));
    item = next;
    console.PutText(item + kFirstItemRow - 1, kMarkerColumn, kMarker);
  }
}

}  // namespace

std::string CapitaliseWords(std::string_view text) {
  // Upper-casing first leaves the loop only the letters inside a word to lower: "(hello)world"
  // becomes "(HELLO)WORLD", then "(Hello)World".
  std::string result = UpperAscii(text);
  bool wordStart = true;
  for (char& ch : result) {
    if (ch == ' ') {
      wordStart = true;
    } else if (ch >= 'A' && ch <= 'Z') {
      if (wordStart) {
        wordStart = false;
      } else {
        ch = static_cast<char>(ch - 'A' + 'a');
      }
    } else if (kWordStarters.find(ch) != std::string_view::npos) {
      wordStart = true;
    }
  }
  return result;
}

int ReplaceTypeField(ScenarioDocument& document, std::string_view searchText,
                     std::string_view replaceText, int chosenLine, HouseId houseFilter) {
  if (searchText.empty() || replaceText.empty()) return 0;
  const bool anyType = searchText == "*" || searchText == "?";
  int first = 0;
  int last = -1;
  if (searchText == "?") {
    first = last = chosenLine;
  } else {
    const SectionInfo& units = document.sections[kSectionUnits];
    // Without a UNITS section first stays 0 and last -1, so after clamping the loop runs over no
    // line.
    if (units.present) {
      first = units.headerLine;
      last = units.lastLine;
    }
  }
  // Line 0 is the scratch slot and lines above lineCount are not the file's.
  first = std::max(first, 1);
  last = std::min<int>(last, document.lineCount);

  // A comma on each side makes the search match a whole field: ",TANK," does not match inside
  // ",HEAVY TANK,".
  const std::string needle = "," + UpperAscii(searchText) + ",";
  const std::string newValue = CapitaliseWords(replaceText);
  int changed = 0;
  for (int n = first; n <= last; ++n) {
    const std::string line = document.Line(n);
    // The house name may appear anywhere in the line, ignoring case, not only in the house field.
    if (houseFilter != kHouseAll &&
        !ContainsIgnoringCase(line, HouseName[static_cast<std::size_t>(houseFilter)])) {
      continue;
    }
    std::size_t start = 0;
    std::size_t end = 0;
    if (anyType) {
      const std::size_t comma = line.find(',');
      if (comma == std::string::npos) continue;
      start = comma + 1;
      // A type field that ends the line is replaced up to the line's end.
      end = std::min(line.find(',', start), line.size());
    } else {
      const std::size_t at = UpperAscii(line).find(needle);
      if (at == std::string::npos) continue;
      // start skips the leading comma and end stops before the trailing one, so both commas are
      // kept; upper-casing keeps the length, so searchText's size fits.
      start = at + 1;
      end = start + searchText.size();
    }
    document.SetLine(n, line.substr(0, start) + newValue + line.substr(end));
    ++changed;
  }
  return changed;
}

int ReplaceTypeField(OrvaneState& state) {
  return ReplaceTypeField(state.document, state.searchText, state.replaceText, state.chosenLine,
                          state.houseFilter);
}

void SortLineRange(ScenarioDocument& document, int first, int last) {
  first = std::max(first, 1);
  last = std::min<int>(last, document.lineCount);
  if (first >= last) return;
  std::vector<std::string> lines;
  // The range is copied out because lines are reached only through Line and SetLine.
  for (int n = first; n <= last; ++n) lines.push_back(document.Line(n));
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned values.
  std::sort(lines.begin(), lines.end());
  for (int n = first; n <= last; ++n) {
    document.SetLine(n, lines[static_cast<std::size_t>(n - first)]);
  }
}

SectionId ExactHeadingSection(std::string_view line) {
  const std::string upper = UpperAscii(line);
  for (SectionId k = 1; k <= kSectionCount; ++k) {
    // The whole line is compared, so a heading followed by blanks or a comment is not found.
    if (upper == "[" + UpperAscii(SectionName[static_cast<std::size_t>(k)]) + "]") return k;
  }
  return 0;
}

bool SortSectionAtLine(ScenarioDocument& document, int line) {
  const SectionId k = ExactHeadingSection(document.Line(line));
  // Line gives an empty line for a negative number, and an empty line matches no heading, so k is
  // already 0 there.
  if (k == 0 || line < 1) return false;
  const SectionInfo& section = document.sections[static_cast<std::size_t>(k)];
  // An earlier heading of a section named twice is not the one the section
  // table holds: its lines up to the section's end would span other
  // sections, so nothing is sorted.
  if (!section.present || section.headerLine != line) return false;
  // Sorting starts after the heading, so the heading stays the section's first line.
  SortLineRange(document, section.headerLine + 1, section.lastLine);
  return true;
}

int CursorLeftTarget(int m) {
  // The upper bound max(m, 1) keeps clamp's bounds in order when m is 0. For example, m = 10 gives
  // 4 here and 7 for Right, and m = 0 gives 1.
  return std::clamp(static_cast<int>(std::lround(m * 0.4)), 1, std::max(m, 1));
}

int CursorRightTarget(int m) {
  return std::clamp(static_cast<int>(std::lround(m * 0.7333333)), 1, std::max(m, 1));
}

// --- The commands of the main screen's keys ---

void ViewScenarioDocument(OrvaneState& state) {
  ViewDocumentLines(state);
}

void SortSection(OrvaneState& state) {
  const std::optional<int> line = ViewDocumentLines(state);
  // Evaluates only when lines actually moved; an empty result from the viewer or a line heading no
  // section changes nothing.
  if (line && SortSectionAtLine(state.document, *line)) Evaluate(state);
}

void ChangeUnitType(OrvaneState& state) {
  toolkit::Console& console = state.console();
  console.NewLine();
  // The prompt's row and column are kept so each picked name can be printed back beside the prompt
  // after PickUnit has used the screen.
  const int row = console.CursorRow();
  console.Print("Change What Unit:");
  int column = console.CursorColumn();
  const std::optional<int> what = PickUnit(state, state.whatPickerRow);
  if (!what) {
    ReRead(state);
    return;
  }
  console.Locate(row, column);
  console.Print("[" + UnitText(*what) + "] INTO What:");
  column = console.CursorColumn();
  const std::optional<int> into = PickUnit(state, state.intoPickerRow);
  console.Locate(row, column);
  console.PrintLine("[" + UnitText(into.value_or(*what)) + "]");
  // Esc at the second choice leaves the lines as they are (rewriting them
  // with the first name would still change how they are capitalised).
  if (!into) return;
  // A plain name selects the field-match mode, so only lines with a field equal to the first name
  // are rewritten.
  state.searchText = UnitText(*what);
  state.replaceText = UnitText(*into);
  ReplaceTypeField(state);
}

void ChangeAllListedUnits(OrvaneState& state) {
  toolkit::Console& console = state.console();
  console.NewLine();
  console.PrintLine("Change All Into:");
  const std::optional<int> what = PickUnit(state, state.whatPickerRow);
  if (!what) {
    ReRead(state);
    return;
  }
  console.PrintLine(":>" + UnitText(*what));
  // "*" rewrites the type field of every UNITS line that passes the house filter.
  state.searchText = "*";
  state.replaceText = UnitText(*what);
  console.Cls();
  ReplaceTypeField(state);
}

void ChangeListedLineType(OrvaneState& state) {
  toolkit::Console& console = state.console();
  if (state.listCount == 0) return;
  // With kFalse the line number is typed; otherwise the marker is moved over the listed rows.
  if (state.cursorSelect == kFalse) {
    console.NewLine();
    const std::int16_t answer = console.InputInt16("Change Which #:", true);
    if (answer <= 0) return;
    state.chosenLine = answer;
  } else {
    state.chosenLine = static_cast<std::int16_t>(PickListedLineWithMarker(state));
  }
  // Esc at the marker or a typed number of 0 or less ends the command here.
  if (state.chosenLine <= 0) return;

  console.Locate(state.ScreenRows, 1);
  console.Print("Change Item " + toolkit::NumberItem(state.chosenLine) + " Into:");
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  const std::optional<int> what = PickUnit(state, state.whatPickerRow);
  if (!what) return;
  console.Locate(row, column);
  console.Print(":>" + UnitText(*what));
  state.searchText = "?";
  state.replaceText = UnitText(*what);
  console.Cls();
  ReplaceTypeField(state);
}

void ChangeTypedValue(OrvaneState& state) {
  toolkit::Console& console = state.console();
  console.NewLine();
  const std::string what = console.InputText("Change what:", false);
  const std::string into = console.InputText("into what:", false);
  console.PrintLine("Change " + CapitaliseWords(what) + " into " + CapitaliseWords(into));
  console.Print("Correct? (Y)?");
  const char answer = console.GetChar();
  if (answer != 0) console.Print(UpperAscii(std::string(1, answer)));
  console.NewLine();
  // Only Y or y goes on; any other key drops the change.
  if (answer != 'Y' && answer != 'y') return;
  // For example, "256" into "300" turns the first ",256," field of each matching UNITS line into
  // ",300,".
  state.searchText = what;
  state.replaceText = into;
  ReplaceTypeField(state);
}

}  // namespace orvane
