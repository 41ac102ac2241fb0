/*
 * Runs the editor's main screen on the shared OrvaneState. Redraw switches the video mode only
 * when the screen differs from the wanted one, draws the status panel, rebuilds and sorts the
 * listed lines of the current section and house filter, prints them with optional pauses and ends
 * with the hint line. RunMainScreen loads the file once, then alternates a redraw with reading
 * keys until one is handled. DispatchKey wraps each command in an undo step, except the history
 * keys. The load paths clear the undo history only after a successful read, and then evaluate the
 * document; an evaluation marked strange becomes a FatalError.
 */
#include "scenedit/main_screen.h"

#include <algorithm>
#include <utility>

#include "scenedit/check_view.h"
#include "scenedit/file_picker.h"
#include "scenedit/format/scenario_text.h"
#include "scenedit/help_editor.h"
#include "scenedit/operations.h"
#include "scenedit/scenario_source.h"
#include "toolkit/cp437.h"
#include "toolkit/fatal.h"
#include "toolkit/text.h"
#include "toolkit/video.h"

namespace orvane {
namespace {

constexpr int kForeground = 7;
constexpr int kBackground = 9;
constexpr int kBlinkingLightRed = 28;
// Rows 1 to 5 hold the status panel, so the list starts at row 6.
constexpr int kListFirstRow = 6;
// Running numbers print at column 1 and line numbers at column 8, so the line's own text starts at
// column 20.
constexpr int kTextColumn = 20;
// The file name in the status panel ends before the MaxUnit field.
constexpr std::size_t kFileNameWidth = 24;

// An 80-character rule, drawn across the full width on rows 1 and 5 of the panel.
const std::string kPanelRule(80, toolkit::cp437::kTripleBar);
constexpr std::string_view kNotInFile =
    "  **##**##** Not in File, Create a heading Before Editing! **##**##**";
constexpr std::string_view kHintLine =
    "Alt[ADEGMPRSWX] F1-F5 sF1 F9 F10 sF10 F12 ACSUX 1-5 /*-+ [SP][ESC][CR] #?=Help";
constexpr std::string_view kMoreBelow = "** MORE BELOW # Use ALT-P to SEE more ** ";
constexpr std::string_view kPausePrompt = "Hit a Key or <esc> to bypass to main menu";

bool GraphicsRows(const OrvaneState& state) {
  return toolkit::IsGraphicsMode(state.VideoModeIndex);
}

// Colour 7 on background 9 in the text rows; in the graphics rows only the
// foreground is set and the background is black, as a switch into the mode
// leaves it (a viewer drawn on 9 before must not leave its blue behind).
void NormalColours(OrvaneState& state) {
  if (GraphicsRows(state)) {
    state.console().Color(kForeground, 0);
  } else {
    state.console().Color(kForeground, kBackground);
  }
}

// Pads only to two characters: 7 gives "07", 12 gives "12" and 123 stays "123".
std::string TwoDigits(int value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

// Shows a message on its own lines and waits for a key.
void ShowMessage(OrvaneState& state, const std::string& message, std::string_view after) {
  toolkit::Console& console = state.console();
  // Starts the message on a fresh line when something was already printed on the cursor's row.
  if (console.CursorColumn() != 1) console.NewLine();
  console.PrintLine(message);
  console.Print(after);
  console.WaitAnyKey();
}

// Reads the file (or archive member) into the document; on failure
// nothing changes and the message is returned. A fresh copy of the file
// starts a new undo history.
std::optional<std::string> ReadIntoDocument(OrvaneState& state, const ScenarioPlace& place) {
  std::optional<std::string> failure = LoadScenarioDocument(state.files(), place, state.document);
  // The history is cleared only on success, so a failed read keeps the undo steps of the document
  // that is still shown.
  if (!failure) state.history.Clear();
  return failure;
}

void Evaluate(OrvaneState& state) {
  EvaluationResult result = EvaluateDocument(state.document, state.grid, state.houseFilter);
  // All messages are joined with newlines into one FatalError. Nothing after a strange evaluation
  // goes on working on the document.
  if (result.strange) {
    std::string message;
    for (const std::string& line : result.messages) {
      message += message.empty() ? line : "\n" + line;
    }
    throw toolkit::FatalError(message);
  }
}

// Prints one listed row at the cursor's row: running number, line number,
// the line's text cut at the right edge.
void PrintListedRow(OrvaneState& state, int running, int lineNumber) {
  toolkit::Console& console = state.console();
  const int row = console.CursorRow();
  console.Locate(row, 1);
  console.Print(toolkit::NumberItem(running));
  console.Locate(row, 8);
  console.Print(toolkit::NumberItem(lineNumber));
  // PutText writes at a fixed position. Locate then puts the cursor back on this row, so the
  // caller's following NewLine moves down exactly one row.
  console.PutText(row, kTextColumn, state.document.Line(lineNumber));
  console.Locate(row, kTextColumn);
}

// Lists ListedLines from row 6 with the page rule. Returns false when the
// user left a paused list with Esc.
bool PrintList(OrvaneState& state) {
  toolkit::Console& console = state.console();
  const int rows = state.ScreenRows;
  // Rows 6 to rows - 1 take list lines, and the bottom row is kept for the prompt. With 25 rows a
  // page holds 19 lines.
  const int pageSize = rows - 6;
  console.Locate(kListFirstRow, 1);
  // ListedLines is 1-based; index 0 is never listed.
  for (int i = 1; i <= state.listCount; ++i) {
    PrintListedRow(state, i, state.ListedLines[static_cast<std::size_t>(i)]);
    if (pageSize > 0 && i % pageSize == 0) {
      // With pauses off the listing stops after the first full page. The bottom row then shows the
      // more-below notice instead of the rest, and true is returned as for a complete list.
      if (state.pausesOff != kFalse) {
        console.PutText(rows, 20, kMoreBelow);
        console.Locate(rows - 1, 1);
        return true;
      }
      // The prompt takes the bottom row; a listed row standing there is
      // scrolled up first so the prompt never covers it.
      console.NewLine();
      const int resumeRow = console.CursorRow();
      console.PutText(rows, 22, kPausePrompt);
      const toolkit::KeyCode key = console.GetKey();
      // Blanks the prompt row, then returns the cursor to the row after the last listed line so
      // the list continues there.
      console.PutText(rows, 1, std::string(79, ' '));
      console.Locate(resumeRow, 1);
      if (key == toolkit::keys::kEsc) return false;
    } else {
      console.NewLine();
    }
  }
  // listTotal keeps counting past the kMaxListedLines cap, so this line tells how many matching
  // lines were cut off.
  if (state.listTotal > state.listCount) {
    console.PrintLine("  ** Only the first " + std::to_string(state.listCount) + " of " +
                      std::to_string(state.listTotal) + " lines are listed **");
  }
  return true;
}

// The key F1 leads to: the picker, then another file or the same screen.
void OpenAnotherFile(OrvaneState& state) {
  // Only a chosen file is loaded; any other outcome leaves the current document and screen as they
  // were.
  PickResult picked = PickScenarioFile(state, /*atStartup=*/false);
  if (picked.outcome == PickOutcome::kChosen) LoadOtherFile(state, picked.Place());
}

bool AskEndSession(OrvaneState& state) {
  toolkit::Console& console = state.console();
  console.Print(" * Y/Q = End Session *");
  // The key is upper-cased, so y and q also end the session; any other key returns false.
  const char answer = toolkit::UpperKeyChar(console.GetKey());
  return answer == 'Y' || answer == 'Q';
}

}  // namespace

std::string ListSortKey(std::string_view line) {
  const std::size_t comma = line.find(',');
  // comma + 1 is the comma's 1-based position, so a first comma among the first five characters,
  // or no comma at all, takes this branch. The leading NUL byte compares below any other
  // character. Example: "A,B" gives "\0A,B".
  if (comma == std::string_view::npos || comma + 1 < 6) {
    return std::string(1, '\0') + std::string(line);
  }
  // Only an "=" before the first comma counts. Example: "ID001=H,U,9" has equals 5 and comma 7, so
  // the key is "H" followed by "U,9".
  const std::size_t equals = line.substr(0, comma).find('=');
  const std::size_t fieldStart = equals == std::string_view::npos ? 0 : equals + 1;
  return std::string(line.substr(fieldStart, comma - fieldStart)) +
         std::string(line.substr(comma + 1));
}

void BuildListedLines(OrvaneState& state) {
  const SectionInfo& section =
      state.document.sections[static_cast<std::size_t>(state.currentSection)];
  state.listCount = 0;
  state.listTotal = 0;
  if (section.present) {
    // Indexed by houseFilter even for house 0, whose name is never used because the filter test
    // skips it.
    const std::string_view house = HouseName[static_cast<std::size_t>(state.houseFilter)];
    for (int n = section.headerLine; n <= section.lastLine; ++n) {
      if (state.houseFilter != kHouseAll && !ContainsIgnoringCase(state.document.Line(n), house)) {
        continue;
      }
      ++state.listTotal;
      // Lines past the cap are counted in listTotal but not stored.
      if (state.listCount < kMaxListedLines) {
        state.ListedLines[static_cast<std::size_t>(++state.listCount)] =
            static_cast<std::int16_t>(n);
      }
    }
  }

  // Keys are computed once, parallel to ListedLines. Both are swapped together so keys[i] always
  // belongs to ListedLines[i].
  std::vector<std::string> keys(static_cast<std::size_t>(state.listCount) + 1);
  for (int i = 1; i <= state.listCount; ++i) {
    keys[static_cast<std::size_t>(i)] =
        ListSortKey(state.document.Line(state.ListedLines[static_cast<std::size_t>(i)]));
  }
  for (int i = 1; i <= state.listCount; ++i) {
    int smallest = i;
    for (int j = i + 1; j <= state.listCount; ++j) {
      // The strict less-than keeps the earliest of equal keys as the smallest.
      if (keys[static_cast<std::size_t>(j)] < keys[static_cast<std::size_t>(smallest)])
        smallest = j;
    }
    std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(smallest)]);
    std::swap(state.ListedLines[static_cast<std::size_t>(i)],
              state.ListedLines[static_cast<std::size_t>(smallest)]);
  }
}

void DrawStatusPanel(OrvaneState& state) {
  toolkit::Console& console = state.console();
  const ScenarioDocument& document = state.document;
  // House 0 has its own settings slot, so the panel shows values for the all-houses view as well.
  const HouseSettings& house = document.houses[static_cast<std::size_t>(state.houseFilter)];
  const SectionInfo& section = document.sections[static_cast<std::size_t>(state.currentSection)];
  console.Cls();

  console.PutText(1, 1, kPanelRule);
  console.PutText(1, 40, state.pausesOff != kFalse ? "<Pauses Off>" : "<Pauses On>");
  if (state.cursorSelect == kFalse) console.PutText(1, 60, "<Manual>");

  console.PutText(2, 1, "Vorn .INI editor @ Ostrel \xFE");
  console.PutText(2, 26, "  Quota:" + toolkit::NumberItem(house.quota));
  // Line 0 is the scratch slot, never a line of the file: house 0 and a
  // house without a Brain line show "Not In File" whatever it holds.
  const DocumentLine& brain = document.Line(house.brainLine);
  console.PutText(2, 42,
                  house.brainLine == 0 || IsBlankLine(brain) ? std::string("Not In File") : brain);

  console.PutText(3, 1,
                  "House: " + std::string(HouseName[static_cast<std::size_t>(state.houseFilter)]));
  console.PutText(3, 26, "Credits:" + toolkit::NumberItem(house.credits));
  console.PutText(3, 42, std::string("Choam=") + (document.choamPresent ? "Yes" : "No"));
  // historyNote is cleared at the start of every DispatchKey, so this shows only what the last
  // key's undo or redo left.
  console.PutText(3, 52, state.historyNote);

  console.PutText(4, 1, document.Place().Label(kFileNameWidth));
  console.PutText(4, 26, "MaxUnit:" + toolkit::NumberItem(house.maxUnit));
  // Section 3 shows as "[03/..]"; the count in parentheses is the section's entryCount, followed
  // by its trimmed name.
  console.PutText(4, 42,
                  "Topic=[" + TwoDigits(state.currentSection) + "/" + TwoDigits(kSectionCount) +
                      "] (" + toolkit::NumberDigits(section.entryCount) + ") {" +
                      std::string(TrimBlanks(section.name)) + "}");

  console.PutText(5, 1, kPanelRule);
  console.Locate(kListFirstRow, 1);
}

void Redraw(OrvaneState& state) {
  toolkit::Console& console = state.console();
  // Switching the mode repaints the whole terminal, so it is done only when
  // the screen is not in the wanted mode already; the panel clears it anyway.
  const toolkit::VideoMode& mode = toolkit::VideoModeRow(state.VideoModeIndex);
  // The kind is compared as well as the size, so a mode row with the same rows and columns but
  // another kind still forces a switch.
  const toolkit::ScreenKind kind =
      mode.screenKind == 12 ? toolkit::ScreenKind::kGraphics : toolkit::ScreenKind::kText;
  toolkit::Display& display = console.display();
  if (console.VideoModeIndex() != state.VideoModeIndex || display.Rows() != mode.rows ||
      display.Columns() != mode.columns || display.Kind() != kind) {
    console.ApplyVideoMode(state.VideoModeIndex, kForeground, kBackground);
  }
  // The picker and viewer heights follow the real screen: with 25 rows both are 23.
  state.ScreenRows = static_cast<std::int16_t>(console.ScreenRows());
  state.filePickerHeight = state.ScreenRows - 2;
  state.documentViewerHeight = state.ScreenRows - 2;
  NormalColours(state);
  DrawStatusPanel(state);

  BuildListedLines(state);
  // Blanks the bottom row without moving the cursor, which DrawStatusPanel left at row 6 where the
  // list begins.
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  console.PutText(state.ScreenRows, 1, std::string(79, ' '));
  console.Locate(row, column);
  PrintList(state);

  const SectionInfo& section =
      state.document.sections[static_cast<std::size_t>(state.currentSection)];
  // A section without entries gets the warning line, because editing it needs a heading first.
  if (section.entryCount == 0) {
    if (console.CursorColumn() != 1) console.NewLine();
    console.PrintLine(kNotInFile);
  }
  console.Print(kHintLine);
}

bool LoadSequence(OrvaneState& state, bool firstEntry) {
  toolkit::Console& console = state.console();
  // On the first entry the screen has just been cleared, so only later loads clear it.
  if (!firstEntry) console.Cls();
  // In the graphics rows only the foreground is set, as NormalColours does.
  if (GraphicsRows(state)) {
    console.Color(kForeground);
  } else {
    console.Color(kBlinkingLightRed, kBackground);
  }
  console.Print("Evaluating Data...");
  NormalColours(state);

  // Reads the document's own place again, so on success the document matches the file.
  if (auto failure = ReadIntoDocument(state, state.document.Place())) {
    // On the first entry there is no earlier document to fall back to, so a read failure ends the
    // program.
    if (firstEntry) throw toolkit::FatalError(*failure);
    // The lines on the screen are no longer those of the file (an external
    // editor may have changed it): say what a save would do.
    ShowMessage(state,
                *failure + "\nThe lines read before stay in the editor; S would write them over " +
                    state.document.Place().Label(),
                "Hit a key to go back to the editor");
    return false;
  }
  Evaluate(state);
  return true;
}

bool ReRead(OrvaneState& state) {
  return LoadSequence(state, /*firstEntry=*/false);
}

bool LoadOtherFile(OrvaneState& state, const std::string& fileName) {
  // A plain file name becomes a place whose first part is empty.
  return LoadOtherFile(state, ScenarioPlace{"", fileName});
}

bool LoadOtherFile(OrvaneState& state, const ScenarioPlace& place) {
  toolkit::Console& console = state.console();
  console.Cls();
  if (GraphicsRows(state)) {
    console.Color(kForeground);
  } else {
    console.Color(kBlinkingLightRed, kBackground);
  }
  console.Print("Evaluating Data...");
  NormalColours(state);
  // A failure leaves the current document, so the message names the file that stays loaded.
  if (auto failure = ReadIntoDocument(state, place)) {
    ShowMessage(state, *failure, "Hit a key to go back to " + state.document.Place().Label());
    return false;
  }
  Evaluate(state);
  return true;
}

bool SaveScenarioFile(OrvaneState& state) {
  toolkit::Console& console = state.console();
  // SaveDocument turns the document into bytes, and WriteScenarioBytes writes them to the
  // document's place; a returned message means nothing was written.
  if (auto failure =
          WriteScenarioBytes(state.files(), state.document.Place(), SaveDocument(state.document))) {
    ShowMessage(state, *failure + " - not saved", "Hit a key to go back to the editor");
    return false;
  }
  console.PrintLine("Saved");
  return true;
}

bool StoreEditorConfig(OrvaneState& state) {
  try {
    // Write failures arrive as a FatalError. Catching it here turns them into a shown message
    // instead of ending the program.
    WriteEditorConfig(state.files(), state.config);
  } catch (const toolkit::FatalError& error) {
    ShowMessage(state,
                std::string(kEditorConfigFileName) + ": " + error.what() + " - settings not stored",
                "Hit a key to go back to the editor");
    return false;
  }
  return true;
}

namespace {

// Two switches run in turn: the first matches key codes such as the Alt and function keys; the
// second matches the upper-cased character, so letters work in either case.
MainKeyResult DispatchCommand(OrvaneState& state, toolkit::KeyCode key) {
  namespace k = toolkit::keys;
  switch (key) {
    case k::kAltM:
    case k::kEnter:
      DrawMap(state);
      RunMap(state);
      return MainKeyResult::kRedraw;
    case k::kAltG:
    case k::kAltA:
      // Alt-G passes mode 1, so the run starts above the largest position. Alt-A passes mode 0,
      // which asks for a start and a direction.
      AddUnitsInBulk(state, key == k::kAltG ? 1 : 0);
      // These edits change lines, so the held house values and section counts are evaluated again
      // before the redraw.
      Evaluate(state);
      return MainKeyResult::kRedraw;
    case k::kShiftF10:
      EditLimitsPanel(state);
      StoreEditorConfig(state);
      return MainKeyResult::kRedraw;
    case k::kAltS:
      StoreEditorConfig(state);
      return MainKeyResult::kRedraw;
    case k::kAltD:
      RemoveWordLines(state, "");
      Evaluate(state);
      return MainKeyResult::kRedraw;
    case k::kAltW:
      RemoveWallsAndConcrete(state);
      Evaluate(state);
      return MainKeyResult::kRedraw;
    case k::kAltX:
      // Shows the CHOAM section with no house filter.
      state.houseFilter = kHouseAll;
      state.currentSection = kSectionChoam;
      return MainKeyResult::kRedraw;
    case k::kAltE:
      EditInExternalEditor(state);
      return MainKeyResult::kRedraw;
    case k::kAltR:
      state.cursorSelect = Toggle(state.cursorSelect);
      return MainKeyResult::kRedraw;
    case k::kAltP:
      state.pausesOff = Toggle(state.pausesOff);
      return MainKeyResult::kRedraw;
    case k::kF1:
      OpenAnotherFile(state);
      return MainKeyResult::kRedraw;
    case k::kF2:
      ViewScenarioDocument(state);
      return MainKeyResult::kRedraw;
    case k::kF6:
      ShowCheckFindings(state);
      return MainKeyResult::kRedraw;
    case k::kF3:
      // The human limits are applied before the CHOAM stock is rebuilt.
      ApplyHumanLimits(state);
      RebuildChoam(state);
      return MainKeyResult::kRedraw;
    case k::kF4:
      SortSection(state);
      return MainKeyResult::kRedraw;
    case k::kF5:
      ChangeUnitType(state);
      return MainKeyResult::kRedraw;
    case k::kF9:
      ChangeListedLineType(state);
      return MainKeyResult::kRedraw;
    case k::kF10:
      ChangeTypedValue(state);
      return MainKeyResult::kRedraw;
    case k::kShiftF1:
      // The file picker follows only when the preparation reports success.
      if (FullPreparation(state)) OpenAnotherFile(state);
      return MainKeyResult::kRedraw;
    case k::kF12:
      if (QuickPreparation(state)) OpenAnotherFile(state);
      return MainKeyResult::kRedraw;
    case k::kEsc:
    case k::kWindowClose:
      // Closing the window asks the same question as Esc, so it cannot end the session without a Y
      // or Q.
      return AskEndSession(state) ? MainKeyResult::kEndSession : MainKeyResult::kRedraw;
    default:
      break;
  }

  switch (toolkit::UpperKeyChar(key)) {
    case '#':
      ShowHelp(state, "ITEMDESC");
      return MainKeyResult::kRedraw;
    case '?':
      ShowHelp(state, "MAINMENU");
      return MainKeyResult::kRedraw;
    case '*':
      // Keeps currentSection between 1 and 11: at 11 '*' does nothing, and at 1 '/' does nothing.
      if (state.currentSection <= 10) ++state.currentSection;
      return MainKeyResult::kRedraw;
    case '/':
      if (state.currentSection > 1) --state.currentSection;
      return MainKeyResult::kRedraw;
    case '-':
      // The house filter stays in 0 to 4.
      if (state.houseFilter > 0) --state.houseFilter;
      return MainKeyResult::kRedraw;
    case '+':
      if (state.houseFilter < 4) ++state.houseFilter;
      return MainKeyResult::kRedraw;
    case ' ':
      // The space bar jumps to the human house's UNITS lines.
      state.currentSection = kSectionUnits;
      state.houseFilter = state.document.humanHouse;
      return MainKeyResult::kRedraw;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
      // Only the index changes here; the mode is switched by the next Redraw when it differs.
      state.VideoModeIndex = static_cast<std::int16_t>(toolkit::KeyChar(key) - '0');
      return MainKeyResult::kRedraw;
    case 'A':
      ChangeAllListedUnits(state);
      return MainKeyResult::kRedraw;
    case 'C':
      SetHouseCredits(state);
      return MainKeyResult::kRedraw;
    case 'U':
      SetHouseMaxUnits(state);
      return MainKeyResult::kRedraw;
    case 'X':
      RebuildChoam(state);
      return MainKeyResult::kRedraw;
    case 'S':
      // After a successful save the file is read again, so the document matches the written file
      // and ReadIntoDocument starts a new undo history.
      if (SaveScenarioFile(state)) ReRead(state);
      return MainKeyResult::kRedraw;
    default:
      // kIgnored keeps RunMainScreen reading keys without a redraw.
      return MainKeyResult::kIgnored;
  }
}

}  // namespace

MainKeyResult DispatchKey(OrvaneState& state, toolkit::KeyCode key) {
  state.historyNote.clear();
  // Undo and redo are not wrapped in a step of their own, so they are not recorded as edits.
  if (IsHistoryKey(key)) {
    UndoOrRedo(state, key);
    return MainKeyResult::kRedraw;
  }
  // The mark is taken before the command runs, and the key's label is passed to EndStep
  // afterwards.
  StepMark mark = BeginStep(state);
  const MainKeyResult result = DispatchCommand(state, key);
  EndStep(state, std::move(mark), MainKeyLabel(key));
  return result;
}

int RunMainScreen(OrvaneState& state) {
  // The result is not needed: on the first entry a read failure throws, so reaching the loop means
  // the file was loaded.
  LoadSequence(state, /*firstEntry=*/true);
  for (;;) {
    Redraw(state);
    MainKeyResult result = MainKeyResult::kIgnored;
    // Ignored keys are read again without redrawing the screen.
    while (result == MainKeyResult::kIgnored) {
      result = DispatchKey(state, state.console().GetKey());
    }
    if (result == MainKeyResult::kEndSession) return 0;
  }
}

}  // namespace orvane
