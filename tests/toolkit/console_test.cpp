/*
 * Tests Console over a Display and a HeadlessBackend that feeds scripted keys and records
 * presents, screens and shell commands. Each test starts from a fresh fixture and reads screen
 * rows through Row, which drops trailing blanks. The tests cover video modes, printing with wrap,
 * scroll and print zones, cell writes that leave the cursor alone, key translation, line input
 * with echo and numeric prompts that ask again, and the full repaint after a shell command.
 */
#include "toolkit/console.h"

#include <gtest/gtest.h>

#include "toolkit/backends/headless.h"
#include "toolkit/cp437.h"
#include "toolkit/fatal.h"

namespace toolkit {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // "".
  std::string Row(int row) const {
    std::string text = display.TextRow(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  Display display;
  HeadlessBackend backend;
  // Members are built in declaration order, so display and backend exist before console is
  // constructed with them.
  Console console{display, backend};
};

// Every valid mode sets the foreground and moves the cursor back to 1,1 from the earlier Locate(5,
// 5). Text modes keep background 9 while graphics modes report 0. Modes outside 1 to 5 throw
// FatalError.
TEST_F(ConsoleTest, ApplyVideoModeSetsGridColoursAndCursor) {
  struct Case {
    int index;
    int rows;
    ScreenKind kind;
    int background;
  };
  const Case cases[] = {
      {1, 25, ScreenKind::kText, 9},     {2, 30, ScreenKind::kGraphics, 0},
      {3, 43, ScreenKind::kText, 9},     {4, 50, ScreenKind::kText, 9},
      {5, 60, ScreenKind::kGraphics, 0},
  };
  for (const Case& c : cases) {
    console.Locate(5, 5);
    console.ApplyVideoMode(c.index, 15, 9);
    EXPECT_EQ(console.ScreenRows(), c.rows) << "mode " << c.index;
    EXPECT_EQ(console.ScreenColumns(), 80);
    EXPECT_EQ(display.Kind(), c.kind);
    EXPECT_EQ(console.Foreground(), 15);
    EXPECT_EQ(console.Background(), c.background);
    EXPECT_EQ(console.CursorRow(), 1);
    EXPECT_EQ(console.CursorColumn(), 1);
    EXPECT_EQ(console.VideoModeIndex(), c.index);
  }
  for (int bad : {0, 6, -1}) {
    try {
      console.ApplyVideoMode(bad, 15, 9);
      ADD_FAILURE() << "mode " << bad << " accepted";
    } catch (const FatalError& e) {
      EXPECT_STREQ(e.what(), "Illegal function call");
    }
  }
}

// The 85 characters fill row 1's 80 columns and leave 5 on row 2, with the cursor after them at
// column 6. The "\r\n" on row 25 scrolls everything up by one row, so old row 2 becomes row 1. The
// new bottom row takes the current background 1.
TEST_F(ConsoleTest, PrintWrapsAtColumn80AndScrollsAtTheBottom) {
  console.Color(14, 1);
  console.Cls();
  console.Print(std::string(85, 'x'));
  EXPECT_EQ(Row(1), std::string(80, 'x'));
  EXPECT_EQ(Row(2), "xxxxx");
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.CursorColumn(), 6);
  // A line of exactly 80 characters and its line end take one row.
  console.Locate(3, 1);
  console.PrintLine(std::string(80, 'y'));
  EXPECT_EQ(console.CursorRow(), 4);
  EXPECT_EQ(Row(4), "");
  console.Locate(25, 1);
  console.Print("last\r\nnew");
  EXPECT_EQ(Row(24), "last");
  EXPECT_EQ(Row(25), "new");
  EXPECT_EQ(Row(1), "xxxxx");  // the first row scrolled away
  EXPECT_EQ(display.BackgroundRow(25), std::string(80, '1'));
}

// Writing the bottom-right cell leaves the cursor at column 81. The scroll happens only when "Y"
// arrives and has to wrap.
TEST_F(ConsoleTest, TheBottomRightCellDoesNotScrollUntilTheNextCharacter) {
  console.PutText(1, 1, "top");
  console.Locate(25, 80);
  console.Print("Z");
  EXPECT_EQ(Row(1), "top");
  EXPECT_EQ(display.At(25, 80).ch, 'Z');
  EXPECT_EQ(console.CursorColumn(), 81);
  console.Print("Y");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(display.At(24, 80).ch, 'Z');
  EXPECT_EQ(Row(25), "Y");
  // Off-screen positions are kept on the screen.
  console.Locate(99, 0);
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.CursorColumn(), 1);
}

// "\n", "\r" and "\r\n" each end exactly one line. Codes 0x01 and 0x1B print as their glyphs.
TEST_F(ConsoleTest, LineEndsAndControlGlyphs) {
  console.Print("a\nb\rc\r\nd\x01\x1B");
  EXPECT_EQ(Row(1), "a");
  EXPECT_EQ(Row(2), "b");
  EXPECT_EQ(Row(3), "c");
  EXPECT_EQ(Row(4), "d☺←");
}

// Zones are 14 columns wide and start at 1, 15, 29, 43 and 57. The 14 C's end exactly at column
// 42, so NextZone moves on to 57 rather than stopping at 43. From column 75 the next zone would be
// past column 80, so NextZone wraps to the next row.
TEST_F(ConsoleTest, NumbersAndPrintZones) {
  console.PrintNumber(3);
  console.PrintNumber(-12);
  EXPECT_EQ(Row(1), " 3 -12");
  console.NewLine();
  console.Print("A");
  console.NextZone();
  console.Print("B");
  console.NextZone();
  console.Print(std::string(14, 'C'));  // fills its zone exactly
  console.NextZone();                   // and the next item skips a zone
  console.Print("D");
  EXPECT_EQ(Row(2), "A             B             CCCCCCCCCCCCCC              D");
  console.Locate(3, 75);
  console.NextZone();  // no zone left on the row
  EXPECT_EQ(console.CursorRow(), 4);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ConsoleTest, PutTextWritesCellsWithoutMovingOrScrolling) {
  // A foreground of 16 or more sets blink and keeps foreground - 16, so 31 becomes blinking 15.
  console.Color(31, 4);  // 16 + 15: blinking white
  console.Locate(2, 2);
  // Text is clipped at column 80, so only "abc" lands from column 78.
  console.PutText(25, 78, "abcdef");
  EXPECT_EQ(Row(25), std::string(77, ' ') + "abc");
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.CursorColumn(), 2);
  EXPECT_TRUE(display.At(25, 78).blink);
  EXPECT_EQ(display.At(25, 78).fg, 15);
  EXPECT_EQ(display.At(25, 78).bg, 4);
  console.PutText(1, 1, "\r\n", 2, 3);  // control codes are glyphs here
  EXPECT_EQ(Row(1), "♪◙");
  console.PutText(26, 1, "x");  // off the screen: ignored
  // Cells left of column 1 are dropped, so of "xyz" starting at column -1 only "z" lands, in
  // column 1.
  console.PutText(3, -1, "xyz");
  EXPECT_EQ(Row(3), "z");
}

// GetKey presents the display before waiting for a key. GetChar gives '\0' for a key with no
// character. With the script empty, WaitAnyKey throws ScriptExhausted.
TEST_F(ConsoleTest, GetKeyPresentsFirstAndReturnsScriptedKeys) {
  backend.PushKeys({keys::kF12, 'a'});
  EXPECT_EQ(console.GetKey(), keys::kF12);
  EXPECT_EQ(backend.presents, 1);
  EXPECT_EQ(console.GetChar(), 'a');
  backend.PushKey(keys::kUp);
  EXPECT_EQ(console.GetChar(), '\0');
  EXPECT_THROW(console.WaitAnyKey(), ScriptExhausted);
}

// Each key is sent twice: plain GetKey turns Shift-arrows into arrows, and kAsDigits gives the
// keypad digits 8, 2, 4 and 6. Other keys pass through unchanged either way.
TEST_F(ConsoleTest, ShiftArrowsAreArrowsUnlessTheDigitsAreAskedFor) {
  using Shifted = Console::ShiftedArrows;
  const struct {
    KeyCode sent, asArrow, asDigit;
  } cases[] = {
      {keys::kShiftUp, keys::kUp, '8'},       {keys::kShiftDown, keys::kDown, '2'},
      {keys::kShiftLeft, keys::kLeft, '4'},   {keys::kShiftRight, keys::kRight, '6'},
      {keys::kUp, keys::kUp, keys::kUp},      {'8', '8', '8'},
      {keys::kCtrlLeft, keys::kCtrlLeft, keys::kCtrlLeft},
  };
  for (const auto& c : cases) {
    backend.PushKeys({c.sent, c.sent});
    EXPECT_EQ(console.GetKey(), c.asArrow) << c.sent;
    EXPECT_EQ(console.GetKey(Shifted::kAsDigits), c.asDigit) << c.sent;
  }
  // Typed input takes a Shift-arrow as the arrow: it types nothing.
  backend.PushKeys({'a', keys::kShiftUp, keys::kEnter});
  EXPECT_EQ(console.InputText("", false), "a");
}

// With the second argument true the prompt gets "? ". Backspace removes 'b' and F1 types nothing.
// Enter ends the line, moves the cursor to the next row and hides it.
TEST_F(ConsoleTest, InputTextEchoesEditsAndEndsOnEnter) {
  backend.PushText("ab");
  backend.PushKeys({keys::kBackspace, 'c', keys::kF1, keys::kEnter});
  std::string typed = console.InputText("Name", true);
  EXPECT_EQ(typed, "ac");
  EXPECT_EQ(Row(1), "Name? ac");
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_FALSE(display.CursorVisible());
}

// Esc removes everything typed so far, and typing starts again from the prompt.
TEST_F(ConsoleTest, InputTextEscErasesWhatWasTyped) {
  backend.PushText("wrong");
  backend.PushKeys({keys::kEsc, 'o', 'k', keys::kEnter});
  EXPECT_EQ(console.InputText("Add Text:", false), "ok");
  EXPECT_EQ(Row(1), "Add Text:ok");
}

// With recordScreens on, every present is saved. The second present already shows the echoed "x",
// so the display was presented while keys were read.
TEST_F(ConsoleTest, InputTextShowsTheCursorWhileTyping) {
  backend.recordScreens = true;
  backend.PushText("x\r");
  console.InputText(">", false);
  // HeadlessBackend sees the display; the cursor was on while keys were read.
  ASSERT_EQ(backend.screens.size(), 2u);
  EXPECT_EQ(backend.screens[1].substr(0, 2), ">x");
}

// The 70-character prompt leaves 10 columns, so only 10 of the 100 characters are kept and nothing
// spills onto row 2.
TEST_F(ConsoleTest, InputTextStaysOnItsRow) {
  backend.PushText(std::string(100, 'z') + "\r");
  std::string typed = console.InputText(std::string(70, '-'), false);
  EXPECT_EQ(typed, std::string(10, 'z'));
  EXPECT_EQ(Row(2), "");
}

// Non-numbers and values outside 16 bits both print "Redo from start" and ask again on the next
// row. An empty answer gives 0. InputInt32 accepts 40000 but asks again for 3000000000, so the
// script runs out.
TEST_F(ConsoleTest, NumberPromptsRedoUntilAWholeNumberInRange) {
  backend.PushText("abc\r40000\r-12\r");
  EXPECT_EQ(console.InputInt16("Enter Hit Points:", false), -12);
  EXPECT_EQ(Row(1), "Enter Hit Points:abc");
  EXPECT_EQ(Row(2), "Redo from start");
  EXPECT_EQ(Row(3), "Enter Hit Points:40000");
  EXPECT_EQ(Row(4), "Redo from start");
  EXPECT_EQ(Row(5), "Enter Hit Points:-12");

  backend.PushText("\r");
  EXPECT_EQ(console.InputInt16("n", true), 0);
  backend.PushText("40000\r3000000000\r");
  EXPECT_EQ(console.InputInt32("n", true), 40000);
  EXPECT_THROW(console.InputInt32("n", true), ScriptExhausted);
}

// Counts the damaged cells each Present sees.
class DamageCountingBackend : public HeadlessBackend {
 public:
  // Counts damaged cells before handing the display to the base Present, so each entry shows what
  // that present had to update.
  void Present(Display& display) override {
    int damaged = 0;
    for (int r = 1; r <= display.Rows(); ++r) {
      for (int c = 1; c <= display.Columns(); ++c) damaged += display.Damaged(r, c) ? 1 : 0;
    }
    damagedPerPresent.push_back(damaged);
    HeadlessBackend::Present(display);
  }
  std::vector<int> damagedPerPresent;
};

// Present 0 is the first explicit call. Present 1 happens as the shell is started and carries only
// the one cell written with PutText. Present 2, after the shell returns, counts all 80 x 25 cells.
// The shell's status 3 is what RunCommand returns.
TEST(ConsoleShellTest, RunCommandHandsOverAndRepaintsEverything) {
  Display display;
  DamageCountingBackend backend;
  Console console(display, backend);
  console.Present();
  console.PutText(1, 1, "x");
  backend.shellStatus = 3;
  EXPECT_EQ(console.RunCommand("ED 'Menu.Hlp'"), 3);
  ASSERT_EQ(backend.Commands().size(), 1u);
  EXPECT_EQ(backend.Commands()[0], "ED 'Menu.Hlp'");
  // Before: only the changed cell; after the shell: the whole screen.
  ASSERT_EQ(backend.damagedPerPresent.size(), 3u);
  EXPECT_EQ(backend.damagedPerPresent[1], 1);
  EXPECT_EQ(backend.damagedPerPresent[2], 80 * 25);
}

}  // namespace
}  // namespace toolkit
