// The console: teletype printing, positions, keys and typed lines.
#include "toolkit/console.h"

#include <algorithm>
#include <limits>

#include "toolkit/fatal.h"
#include "toolkit/text.h"
#include "toolkit/video.h"

namespace toolkit {

// The console keeps references only, so the display and the backend must outlive it.
Console::Console(Display& display, Backend& backend) : display_(display), backend_(backend) {}

void Console::ApplyVideoMode(int index, int foreground, int background) {
  // The index is checked before VideoModeRow is read, and a bad one ends the program with the DOS
  // message.
  if (!ValidVideoModeIndex(index)) throw FatalError("Illegal function call");
  const VideoMode& mode = VideoModeRow(index);
  display_.SetMode(mode.screenKind == 12 ? ScreenKind::kGraphics : ScreenKind::kText, mode.columns,
                   mode.rows);
  modeIndex_ = index;
  row_ = 1;
  column_ = 1;
  // In graphics modes the background argument is ignored and the background set to 0.
  if (IsGraphicsMode(index)) {
    foreground_ = foreground;
    background_ = 0;
  } else {
    foreground_ = foreground;
    background_ = background;
  }
}

void Console::Color(int foreground) {
  foreground_ = foreground;
}

void Console::Color(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

// Bits 0..3 of a colour pick the colour and bit 4 (0x10) turns on blinking. Foreground 20 (0x14)
// gives colour 4 blinking, and background 18 gives colour 2.
Cell Console::CurrentCell(std::uint8_t ch) const {
  Cell cell;
  cell.ch = ch;
  cell.fg = static_cast<std::uint8_t>(foreground_ & 0x0F);
  cell.bg = static_cast<std::uint8_t>(background_ & 0x0F);
  cell.blink = (foreground_ & 0x10) != 0;
  return cell;
}

void Console::Cls() {
  // Blinking is cleared so a cleared screen never blinks, even with a blinking foreground.
  Cell blank = CurrentCell(' ');
  blank.blink = false;
  // In the graphics kind the pixels take the background too, drawn over
  // the text, as the whole screen filled with it.
  display_.Clear(blank, static_cast<std::uint8_t>(background_ & 0x0F));
  row_ = 1;
  column_ = 1;
  display_.SetCursor(1, 1, false);
}

void Console::Locate(int row, int column) {
  // Positions off the screen are kept on it rather than ending the program.
  row_ = std::clamp(row, 1, display_.Rows());
  column_ = std::clamp(column, 1, display_.Columns());
  // The cursor moves but stays hidden until input shows it.
  display_.SetCursor(row_, column_, false);
}

void Console::NewLine() {
  column_ = 1;
  if (row_ < display_.Rows()) {
    ++row_;
  } else {
    Cell blank = CurrentCell(' ');
    blank.blink = false;
    // On the last row the whole screen scrolls up one, and the new bottom line is blank in the
    // current colours.
    display_.ScrollUp(1, display_.Rows(), blank);
    row_ = display_.Rows();
  }
}

void Console::PutByte(std::uint8_t byte) {
  // The cursor may rest just past the last column; the next character wraps.
  if (column_ > display_.Columns()) NewLine();
  display_.Put(row_, column_, CurrentCell(byte));
  // After the last column, column_ holds Columns() + 1 until the next byte or NewLine.
  ++column_;
}

void Console::Print(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      // CR LF counts as a single new line; a lone CR or LF is one each.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      NewLine();
    } else if (c == '\n') {
      NewLine();
    } else {
      PutByte(static_cast<std::uint8_t>(c));
    }
  }
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  NewLine();
}

void Console::PrintNumber(std::int64_t value) {
  Print(NumberItem(value));
}

void Console::NextZone() {
  constexpr int kZone = 14;
  // Zones are 14 columns wide. From column 20, (19 / 14 + 1) * 14 + 1 = 29. On 80 columns, column
  // 71 gives 85, so a new line starts instead.
  int next = ((column_ - 1) / kZone + 1) * kZone + 1;
  if (next > display_.Columns()) {
    NewLine();
    return;
  }
  while (column_ < next) PutByte(' ');
}

void Console::PutText(int row, int column, std::string_view text) {
  PutText(row, column, text, foreground_, background_);
}

// The text is drawn without moving column_ or the cursor and without scrolling. Rows off the
// screen are ignored and columns are clipped at both ends. The column sum is held in a long so it
// cannot overflow.
void Console::PutText(int row, int column, std::string_view text, int foreground, int background) {
  if (row < 1 || row > display_.Rows()) return;
  Cell cell;
  cell.fg = static_cast<std::uint8_t>(foreground & 0x0F);
  cell.bg = static_cast<std::uint8_t>(background & 0x0F);
  cell.blink = (foreground & 0x10) != 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    long c = static_cast<long>(column) + static_cast<long>(i);
    if (c > display_.Columns()) break;
    if (c < 1) continue;
    cell.ch = static_cast<std::uint8_t>(text[i]);
    display_.Put(row, static_cast<int>(c), cell);
  }
}

void Console::Present() {
  backend_.Present(display_);
}

KeyCode Console::GetKey(ShiftedArrows shifted) {
  // The display is presented before waiting, so the screen is current while the program waits for
  // a key.
  Present();
  const KeyCode key = backend_.ReadKey();
  return shifted == ShiftedArrows::kAsDigits ? KeypadDigit(key) : PlainArrow(key);
}

void Console::WaitAnyKey() {
  GetKey();
}

char Console::GetChar() {
  return KeyChar(GetKey());
}

std::string Console::InputText(std::string_view prompt, bool questionMark) {
  Print(prompt);
  if (questionMark) Print("? ");
  if (column_ > display_.Columns()) NewLine();
  std::string typed;
  for (;;) {
    display_.SetCursor(row_, std::min(column_, display_.Columns()), true);
    KeyCode key = GetKey();
    // Keys with a nonzero high byte are extended keys (arrows, function keys) and type nothing
    // into the line.
    if (key & 0xFF00) continue;  // extended keys type nothing
    const std::uint8_t ch = static_cast<std::uint8_t>(key & 0xFF);
    if (ch == keys::kEnter) break;
    if (ch == keys::kBackspace) {
      if (!typed.empty()) {
        typed.pop_back();
        --column_;
        display_.Put(row_, column_, CurrentCell(' '));
      }
      continue;
    }
    if (ch == keys::kEsc) {
      // Esc erases everything typed so far on the line, as DOS line input
      // does, so a control code never ends up in a typed answer.
      while (!typed.empty()) {
        typed.pop_back();
        --column_;
        display_.Put(row_, column_, CurrentCell(' '));
      }
      continue;
    }
    // Other control codes are ignored, except Tab, which is typed.
    if (ch < 32 && ch != keys::kTab) continue;
    // The typed text stays on its row.
    if (column_ > display_.Columns()) continue;
    typed += static_cast<char>(ch);
    display_.Put(row_, column_, CurrentCell(ch));
    ++column_;
  }
  // The cursor is hidden again, and NewLine makes the next output start below the answer.
  display_.SetCursor(row_, std::min(column_, display_.Columns()), false);
  NewLine();
  return typed;
}

std::int16_t Console::InputInt16(std::string_view prompt, bool questionMark) {
  for (;;) {
    std::int64_t value = 0;
    // The prompt repeats until the answer fits -32768..32767, so typing 40000 prints "Redo from
    // start" and asks again.
    if (ParseWholeNumber(InputText(prompt, questionMark), std::numeric_limits<std::int16_t>::min(),
                         std::numeric_limits<std::int16_t>::max(), value)) {
      return static_cast<std::int16_t>(value);
    }
    PrintLine("Redo from start");
  }
}

std::int32_t Console::InputInt32(std::string_view prompt, bool questionMark) {
  for (;;) {
    std::int64_t value = 0;
    if (ParseWholeNumber(InputText(prompt, questionMark), std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), value)) {
      return static_cast<std::int32_t>(value);
    }
    PrintLine("Redo from start");
  }
}

int Console::RunCommand(const std::string& commandLine) {
  Present();
  int status = backend_.RunShellCommand(commandLine);
  // Every cell is marked damaged so the second Present draws the whole display again, whatever the
  // command left on the screen.
  display_.MarkAllDamaged();
  Present();
  return status;
}

}  // namespace toolkit
