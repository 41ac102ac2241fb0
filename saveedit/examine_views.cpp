#include "saveedit/examine_views.h"

#include <algorithm>
#include <limits>

#include "saveedit/description_lists.h"
#include "saveedit/format/description_file.h"
#include "saveedit/operations.h"
#include "saveedit/screens.h"
#include "toolkit/fatal.h"
#include "toolkit/shell.h"
#include "toolkit/text.h"

namespace tavrik {
namespace {

constexpr int kPauseEvery = 22;      // rows between two pauses
constexpr int kBuildingColumns = 8;  // at most this many buildings side by side
constexpr int kUnitColumns = 13;     // always this many units side by side
constexpr int kDescriptionColumn = 59;
constexpr int kDescriptionWidth = 20;
constexpr int kPromptClearWidth = 70;
constexpr int kHexColumn = 20;   // "Dec Num:" and "Num:" answers
constexpr int kJoinColumn = 40;  // "Low, High:" answer
constexpr std::string_view kLegend = " []\\/?+-* ";
constexpr std::string_view kLegendFill = "\xB2";  // ▓
constexpr std::string_view kZeroDigit = "  0";
constexpr std::string_view kZeroDots = "\xFA\xF9\xFA";  // ·∙·

std::string PauseLine() {
  std::string line;
  for (int i = 0; i < 12; ++i) line += "===---";
  return line + "===";  // 75 characters
}

std::string EndLine() {
  return std::string(30, '-') + " END " + std::string(30, '-');
}

// Writes `text` into `line` from 1-based `column`, growing it as needed.
void Place(std::string& line, int column, std::string_view text) {
  const std::size_t start = static_cast<std::size_t>(column - 1);
  if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
  line.replace(start, text.size(), text);
}

enum class PauseOutcome {
  kContinue,  // go on with the next row
  kRestart,   // draw the view again from its first row
  kLeave,     // return to the menu loop with EditorResult set
};

// One run of a view: the legend, the rows, the pauses.
class ExamineView {
 public:
  ExamineView(TavrikState& state, bool buildings)
      : state_(state), console_(state.console()), buildings_(buildings) {}

  void Run() {
    for (;;) {
      if (List() != PauseOutcome::kRestart) return;
    }
  }

 private:
  int Rows() const { return console_.ScreenRows(); }
  int ListingBottom() const { return Rows() - 1; }
  int PromptRow() const { return Rows() - 2; }
  int LastByte() const {
    return static_cast<int>(buildings_ ? kBuildingRecordSize : kUnitRecordSize);
  }
  int RecordColumns() const {
    if (!buildings_) return kUnitColumns;
    return std::clamp<int>(state_.game.buildings.count, 0, kBuildingColumns);
  }
  int ScreenColumnOf(int c) const { return buildings_ ? 6 * c : 4 * c + 1; }
  std::uint8_t ByteOf(int c, int b) const {
    const auto index = static_cast<std::size_t>(b - 1);
    if (buildings_)
      return state_.game.buildings.ExamineCopy[static_cast<std::size_t>(c)].bytes[index];
    const int record =
        std::clamp<int>(state_.ExamineColumns[static_cast<std::size_t>(c)], 0, kMaxSlots);
    return state_.game.units.ExamineCopy[static_cast<std::size_t>(record)].bytes[index];
  }
  const std::string& Description(int b) const {
    const auto index = static_cast<std::size_t>(b);
    return buildings_ ? state_.BuildingDescriptions[index] : state_.UnitDescriptions[index];
  }
  std::string_view NotesFile() const {
    return buildings_ ? kBuildingDescriptionFile : kUnitDescriptionFile;
  }

  toolkit::Cell Blank() const {
    toolkit::Cell cell;
    cell.fg = static_cast<std::uint8_t>(console_.Foreground() & 0x0F);
    cell.bg = static_cast<std::uint8_t>(console_.Background() & 0x0F);
    return cell;
  }
  void ClearRow(int row, int width = 80) { console_.PutText(row, 1, std::string(width, ' ')); }

  // Writes one line on the bottom row of the listing and scrolls the
  // listing up by one, so the bottom row is free again.
  void WriteLine(std::string_view text) {
    const int bottom = ListingBottom();
    ClearRow(bottom);
    console_.PutText(bottom, 1, text);
    console_.display().ScrollUp(1, bottom, Blank());
  }

  std::string RowText(int b) const {
    std::string line = toolkit::NumberDigits(b);
    for (int c = 1; c <= RecordColumns(); ++c) {
      const std::uint8_t value = ByteOf(c, b);
      const std::string digits = std::to_string(value);
      const std::string shown =
          value == 0 ? state_.ZeroPlaceholder : std::string(3 - digits.size(), ' ') + digits;
      Place(line, ScreenColumnOf(c), shown);
    }
    const std::string& note = Description(b);
    if (!note.empty()) Place(line, kDescriptionColumn, toolkit::FitWidth(note, kDescriptionWidth));
    return line;
  }

  PauseOutcome List() {
    console_.PutText(Rows(), 1, CentreInFill(80, kLegend, kLegendFill));
    state_.EditorResult = buildings_ ? 0 : 1;
    for (int b = 1; b <= LastByte(); ++b) {
      WriteLine(RowText(b));
      if (b % kPauseEvery != 0) continue;
      const PauseOutcome outcome = Pause();
      if (outcome != PauseOutcome::kContinue) return outcome;
    }
    WriteLine(EndLine());
    console_.WaitAnyKey();
    state_.EditorResult = buildings_ ? 1 : 0;
    return PauseOutcome::kLeave;
  }

  void ShowPauseLine() {
    if (buildings_) {
      // On the free bottom row of the listing; the next row replaces it.
      ClearRow(ListingBottom());
      console_.PutText(ListingBottom(), 1, PauseLine());
    } else {
      // After an empty line, above the free bottom row; it scrolls away
      // with the listing.
      WriteLine("");
      console_.PutText(PromptRow(), 1, PauseLine());
    }
  }

  // What "[", "]" and "*" do once done: the building view starts again
  // itself; the unit view hands back 1 so the menu loop shows it again.
  PauseOutcome ShowAgain() {
    if (buildings_) return PauseOutcome::kRestart;
    state_.EditorResult = 1;
    return PauseOutcome::kLeave;
  }

  PauseOutcome Pause() {
    for (;;) {
      ShowPauseLine();
      const toolkit::KeyCode key = console_.GetKey();
      const char k = buildings_ ? toolkit::UpperKeyChar(key) : toolkit::KeyChar(key);
      switch (k) {
        case static_cast<char>(toolkit::keys::kEsc):
          state_.EditorResult = buildings_ ? 1 : 0;
          return PauseOutcome::kLeave;
        case '[':
          state_.ZeroPlaceholder = kZeroDigit;
          return ShowAgain();
        case ']':
          state_.ZeroPlaceholder = kZeroDots;
          return ShowAgain();
        case '\\':
          if (!RunExamineCommand()) break;
          state_.EditorResult = buildings_ ? 0 : 1;
          return PauseOutcome::kLeave;
        case '"':
          if (buildings_) ListBuildingTypes();
          return PauseOutcome::kContinue;
        case 'H':
          if (!buildings_) return PauseOutcome::kContinue;
          DecimalToHex();
          break;
        case '/':
          SplitNumber();
          break;
        case '?':
          JoinBytes();
          break;
        case '+':
          AddNullLines();
          break;
        case '-':
          AddTextLines();
          break;
        case '*':
          ListDescriptionFile(state_.machine, NotesFile());
          return ShowAgain();
        default:
          return PauseOutcome::kContinue;
      }
    }
  }

  // A typed line at the prompt row; the row is blanked first.
  std::string Ask(std::string_view prompt) {
    ClearRow(PromptRow(), kPromptClearWidth);
    console_.Locate(PromptRow(), 1);
    return console_.InputText(prompt, false);
  }

  void RedoFromStart() {
    ClearRow(ListingBottom());
    console_.PutText(ListingBottom(), 1, "Redo from start");
  }

  std::int64_t AskNumber(std::string_view prompt, std::int64_t min, std::int64_t max) {
    for (;;) {
      std::int64_t value = 0;
      if (toolkit::ParseWholeNumber(Ask(prompt), min, max, value)) return value;
      RedoFromStart();
    }
  }
  std::int32_t AskInt32(std::string_view prompt) {
    return static_cast<std::int32_t>(AskNumber(prompt, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
  }
  std::int16_t AskInt16(std::string_view prompt) {
    return static_cast<std::int16_t>(AskNumber(prompt, std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max()));
  }

  // Two 16-bit numbers separated by a comma; an empty answer is 0, 0 and
  // an empty part is 0.
  void AskTwoInt16(std::string_view prompt, std::int16_t& first, std::int16_t& second) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int16_t>::max();
    for (;;) {
      const std::string answer = Ask(prompt);
      std::int64_t a = 0;
      std::int64_t b = 0;
      bool ok = false;
      const std::size_t comma = answer.find(',');
      if (comma == std::string::npos) {
        ok = toolkit::TrimSpaces(answer).empty();
      } else {
        const std::string_view text = answer;
        ok = toolkit::ParseWholeNumber(text.substr(0, comma), kMin, kMax, a) &&
             toolkit::ParseWholeNumber(text.substr(comma + 1), kMin, kMax, b);
      }
      if (ok) {
        first = static_cast<std::int16_t>(a);
        second = static_cast<std::int16_t>(b);
        return;
      }
      RedoFromStart();
    }
  }

  void ListBuildingTypes() {
    for (int t = 0; t < static_cast<int>(state_.BuildingTypeNames.size()); ++t) {
      std::string line = toolkit::FitWidth(toolkit::NumberItem(t), 14);
      line += state_.BuildingTypeNames[static_cast<std::size_t>(t)];
      WriteLine(line);
    }
    console_.WaitAnyKey();
  }

  void DecimalToHex() {
    const std::int32_t n = AskInt32("Dec Num:");
    console_.Locate(PromptRow(), kHexColumn);
    console_.Print(HexDigits(n));
    console_.WaitAnyKey();
  }

  void SplitNumber() {
    const std::int64_t n = AskInt32("Num:");
    // High byte rounded towards minus infinity, so low is always 0..255.
    const std::int64_t high = n >= 0 ? n / 256 : -((-n + 255) / 256);
    const std::int64_t low = n - high * 256;
    console_.Locate(PromptRow(), kHexColumn);
    console_.PrintNumber(high);
    console_.NextZone();
    console_.PrintNumber(low);
    console_.NextZone();
    console_.Print(HexDigits(high));
    console_.NextZone();
    console_.Print(HexDigits(low));
    console_.WaitAnyKey();
  }

  void JoinBytes() {
    std::int16_t low = 0;
    std::int16_t high = 0;
    AskTwoInt16("Low, High:", low, high);
    // Computed in 32 bits: a high byte above 127 must not overflow.
    const std::int64_t value = static_cast<std::int64_t>(high) * 256 + low;
    console_.Locate(PromptRow(), kJoinColumn);
    console_.PrintNumber(value);
    console_.NextZone();
    console_.Print(HexDigits(value));
    console_.WaitAnyKey();
  }

  // Appends one line to the view's notes file. A file that cannot be
  // written (read-only, no room) is reported and false returned: a note
  // must not end the editor and take the edits held in memory with it.
  bool Append(std::string_view line) {
    try {
      AppendDescriptionLine(state_.files(), NotesFile(), line);
      return true;
    } catch (const toolkit::FatalError& error) {
      ClearRow(ListingBottom());
      console_.PutText(ListingBottom(), 1,
                       std::string(NotesFile()) + ": " + error.what() + "; not added, hit a key");
      console_.WaitAnyKey();
      return false;
    }
  }

  // Runs the command of the command file. A command file that cannot be
  // read (a folder of that name, no permission, a pipe) is reported and
  // nothing is run: the view pauses again and the edits stay.
  bool RunExamineCommand() {
    std::string command;
    try {
      command = ExamineCommand(state_.files());
    } catch (const toolkit::FatalError& error) {
      ClearRow(ListingBottom());
      console_.PutText(
          ListingBottom(), 1,
          std::string(kExamineCommandFile) + ": " + error.what() + "; nothing run, hit a key");
      console_.WaitAnyKey();
      return false;
    }
    toolkit::RunCommandOrSayWhy(console_, command);
    return true;
  }

  void AddNullLines() {
    for (;;) {
      const std::int16_t n = AskInt16("Add NULL Line:");
      if (n == 0 || !Append(NullDescriptionLine(n))) return;
    }
  }

  void AddTextLines() {
    for (;;) {
      const std::string text = Ask("Add Text:");
      if (text.empty() || !Append(text)) return;
    }
  }

  TavrikState& state_;
  toolkit::Console& console_;
  bool buildings_;
};

}  // namespace

std::string ExamineCommand(const toolkit::FileSystem& files) {
  if (files.Exists(kExamineCommandFile)) {
    const std::vector<std::string> lines = files.ReadLines(kExamineCommandFile);
    if (!lines.empty()) {
      std::string command = toolkit::TrimSpaces(lines.front());
      if (!command.empty()) return command;
    }
  }
  return std::string(kDefaultExamineCommand);
}

std::string HexDigits(std::int64_t value) {
  std::uint64_t bits = static_cast<std::uint64_t>(value);
  if (value < 0) {
    bits = value >= std::numeric_limits<std::int16_t>::min() ? static_cast<std::uint16_t>(value)
                                                             : static_cast<std::uint32_t>(value);
  }
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[bits & 0x0F]);
    bits >>= 4;
  } while (bits != 0);
  return text;
}

void ExamineBuildings(TavrikState& state) {
  ExamineView(state, true).Run();
}

void ExamineUnits(TavrikState& state) {
  ExamineView(state, false).Run();
}

}  // namespace tavrik
