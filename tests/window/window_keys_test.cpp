// The window's key events to PC KeyCodes: every key the two editors read,
// fed as the events SDL delivers for one press (key-down, then the text
// event a character key also produces).
#include "toolkit/backends/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit {
namespace {

// One SDL event: a key going down (with the symbol and modifiers SDL
// reports), a key going up, or typed text.
struct Event {
  // The kind decides which fields count: kDown uses scan, sym and mod, kUp uses only scan, and
  // kText uses only text.
  enum Kind { kDown, kUp, kText } kind;
  SDL_Scancode scan = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode sym = SDLK_UNKNOWN;
  std::uint16_t mod = KMOD_NONE;
  std::string text;
};

// The modifiers default to none, so a bare Down is an unmodified press, and the text stays empty
// because a key-down carries no text.
Event Down(SDL_Scancode scan, SDL_Keycode sym, std::uint16_t mod = KMOD_NONE) {
  return {Event::kDown, scan, sym, mod, {}};
}
// Only the scancode is filled in, since WindowKeys::KeyUp takes nothing else.
Event Up(SDL_Scancode scan) {
  return {Event::kUp, scan, SDLK_UNKNOWN, KMOD_NONE, {}};
}
Event Text(std::string text) {
  return {Event::kText, SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KMOD_NONE, std::move(text)};
}

// Each call builds a fresh WindowKeys, so no state carries from one case into the next, such as a
// half-typed Alt code or a text event waiting to be dropped. `toggled` is only ever set to true,
// never cleared, so a caller that reuses it must reset it.
std::vector<KeyCode> Feed(const std::vector<Event>& events, bool* toggled = nullptr) {
  WindowKeys keys;
  for (const Event& e : events) {
    if (e.kind == Event::kDown) {
      // Only the full-screen action is checked; any other action KeyDown returns is ignored, and a
      // null `toggled` skips the flag.
      if (keys.KeyDown(e.scan, e.sym, e.mod) == WindowKeys::Action::kToggleFullScreen && toggled) {
        *toggled = true;
      }
    } else if (e.kind == Event::kUp) {
      keys.KeyUp(e.scan);
    } else {
      keys.Text(e.text);
    }
  }
  // The queue is drained only after every event has been fed, so keys that WindowKeys queues late,
  // such as an Alt code that appears on the Alt release, are still collected, in queue order.
  std::vector<KeyCode> out;
  while (keys.HasKey()) out.push_back(keys.PopKey());
  return out;
}

struct Case {
  std::string name;
  std::vector<Event> events;
  std::vector<KeyCode> keys;
};

void CheckCases(const std::vector<Case>& cases) {
  // EXPECT rather than ASSERT lets every failing case in the list be reported, each tagged with
  // its name.
  for (const Case& c : cases) EXPECT_EQ(Feed(c.events), c.keys) << c.name;
}

// The left-side masks are the default; single cases use the KMOD_R forms to show that the
// right-hand key counts the same.
constexpr std::uint16_t kShift = KMOD_LSHIFT;
constexpr std::uint16_t kCtrl = KMOD_LCTRL;
constexpr std::uint16_t kAlt = KMOD_LALT;
// KMOD_NUM is the NumLock state reported alongside a key, not a key being held.
constexpr std::uint16_t kNum = KMOD_NUM;

// The Ctrl-Shift-F1 case expects the same code as Ctrl-F1, so Ctrl is chosen over Shift when both
// are held.
TEST(WindowKeysTest, FunctionKeysWithEveryModifier) {
  CheckCases({
      {"F1", {Down(SDL_SCANCODE_F1, SDLK_F1)}, {keys::kF1}},
      {"F2", {Down(SDL_SCANCODE_F2, SDLK_F2)}, {keys::kF2}},
      {"F3", {Down(SDL_SCANCODE_F3, SDLK_F3)}, {keys::kF3}},
      {"F4", {Down(SDL_SCANCODE_F4, SDLK_F4)}, {keys::kF4}},
      {"F5", {Down(SDL_SCANCODE_F5, SDLK_F5)}, {keys::kF5}},
      {"F9", {Down(SDL_SCANCODE_F9, SDLK_F9)}, {keys::kF9}},
      {"F10", {Down(SDL_SCANCODE_F10, SDLK_F10)}, {keys::kF10}},
      {"F11", {Down(SDL_SCANCODE_F11, SDLK_F11)}, {keys::kF11}},
      {"F12", {Down(SDL_SCANCODE_F12, SDLK_F12)}, {keys::kF12}},
      {"Shift-F1", {Down(SDL_SCANCODE_F1, SDLK_F1, kShift)}, {keys::kShiftF1}},
      {"Shift-F2", {Down(SDL_SCANCODE_F2, SDLK_F2, kShift)}, {keys::kShiftF2}},
      {"Shift-F9", {Down(SDL_SCANCODE_F9, SDLK_F9, kShift)}, {keys::kShiftF9}},
      {"Shift-F10", {Down(SDL_SCANCODE_F10, SDLK_F10, KMOD_RSHIFT)}, {keys::kShiftF10}},
      {"Shift-F12", {Down(SDL_SCANCODE_F12, SDLK_F12, kShift)}, {0x8800}},
      {"Ctrl-F1", {Down(SDL_SCANCODE_F1, SDLK_F1, kCtrl)}, {0x5E00}},
      {"Ctrl-F10", {Down(SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL)}, {0x6700}},
      {"Ctrl-F12", {Down(SDL_SCANCODE_F12, SDLK_F12, kCtrl)}, {0x8A00}},
      {"Alt-F1", {Down(SDL_SCANCODE_F1, SDLK_F1, kAlt)}, {0x6800}},
      {"Alt-F10", {Down(SDL_SCANCODE_F10, SDLK_F10, KMOD_RALT)}, {0x7100}},
      {"Alt-F12", {Down(SDL_SCANCODE_F12, SDLK_F12, kAlt)}, {0x8C00}},
      {"Ctrl-Shift-F1 counts as Ctrl", {Down(SDL_SCANCODE_F1, SDLK_F1, kCtrl | kShift)}, {0x5E00}},
  });
}

// Each Alt letter case feeds the text event SDL would also send, and it expects exactly one key,
// so that text must be swallowed.
TEST(WindowKeysTest, AltLettersAndDigitsDropTheirText) {
  std::vector<Case> cases;
  const char* letters = "qwertyuiopasdfghjklzxcvbnm";
  // scans[i] is the expected KeyCode for letters[i], so the two lists must keep the same order:
  // keyboard rows, not the alphabet.
  const KeyCode scans[] = {0x1000, 0x1100, 0x1200, 0x1300, 0x1400, 0x1500, 0x1600, 0x1700, 0x1800,
                           0x1900, 0x1E00, 0x1F00, 0x2000, 0x2100, 0x2200, 0x2300, 0x2400, 0x2500,
                           0x2600, 0x2C00, 0x2D00, 0x2E00, 0x2F00, 0x3000, 0x3100, 0x3200};
  for (int i = 0; i < 26; ++i) {
    const char c = letters[i];
    // SDL_SCANCODE_A through SDL_SCANCODE_Z are consecutive, so 'q' gives SDL_SCANCODE_A + 16,
    // which is SDL_SCANCODE_Q.
    const auto scan = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
    cases.push_back(
        {std::string("Alt-") + c, {Down(scan, c, kAlt), Text(std::string(1, c))}, {scans[i]}});
  }
  cases.push_back({"Alt-1", {Down(SDL_SCANCODE_1, '1', kAlt), Text("1")}, {keys::kAlt1}});
  cases.push_back({"Alt-2", {Down(SDL_SCANCODE_2, '2', kAlt), Text("2")}, {keys::kAlt2}});
  // These cases send no text event, so the Alt key must come from the key-down alone.
  cases.push_back({"Alt-3", {Down(SDL_SCANCODE_3, '3', KMOD_RALT)}, {keys::kAlt3}});
  cases.push_back({"Alt-5", {Down(SDL_SCANCODE_5, '5', kAlt)}, {keys::kAlt5}});
  cases.push_back({"Alt-0", {Down(SDL_SCANCODE_0, '0', kAlt)}, {0x8100}});
  // Shift adds nothing to an Alt letter: the result is still Alt-M, and the capital text is
  // dropped.
  cases.push_back(
      {"Shift-Alt-M", {Down(SDL_SCANCODE_M, 'm', kAlt | kShift), Text("M")}, {keys::kAltM}});
  // The symbol here is not a Latin letter, so the key is taken from the scancode's place, and the
  // layout's text is dropped.
  cases.push_back({"Alt-h on a Cyrillic layout: the key's place",
                   {Down(SDL_SCANCODE_H, 0x440, kAlt), Text("\xD1\x80")},
                   {keys::kAltH}});
  // Scancode Q with symbol 'a' must give Alt-A. Together with the case above, this means a Latin
  // symbol wins and the scancode is only the fallback.
  cases.push_back(
      {"Alt-a on an AZERTY layout: the letter", {Down(SDL_SCANCODE_Q, 'a', kAlt)}, {keys::kAltA}});
  // Right Alt together with KMOD_MODE is AltGr: no Alt key is made, and the typed text passes
  // through.
  cases.push_back({"AltGr types its character",
                   {Down(SDL_SCANCODE_Q, 'q', KMOD_RALT | KMOD_MODE), Text("@")},
                   {'@'}});
  // Ctrl held with Alt likewise makes no key from the key-down; the single result comes from the
  // text event.
  cases.push_back({"Ctrl-Alt leaves the character to the text",
                   {Down(SDL_SCANCODE_Q, 'q', kCtrl | kAlt), Text("@")},
                   {'@'}});
  CheckCases(cases);
}

// A plain Ctrl letter gives its place in the alphabet (A 1, H 8, Z 26). The cases for S, T and U
// use the named constants, the text after Ctrl-S is dropped, and Shift does not change Ctrl-S.
TEST(WindowKeysTest, ControlAndEditingKeys) {
  CheckCases({
      {"Enter", {Down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {keys::kEnter}},
      {"Ctrl-Enter", {Down(SDL_SCANCODE_RETURN, SDLK_RETURN, kCtrl)}, {keys::kCtrlEnter}},
      {"keypad Enter", {Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {keys::kEnter}},
      {"Ctrl + keypad Enter",
       {Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RCTRL)},
       {keys::kCtrlEnter}},
      {"Esc", {Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {keys::kEsc}},
      {"Backspace", {Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {keys::kBackspace}},
      {"Ctrl-Backspace", {Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kCtrl)}, {127}},
      {"Tab", {Down(SDL_SCANCODE_TAB, SDLK_TAB)}, {keys::kTab}},
      {"Shift-Tab", {Down(SDL_SCANCODE_TAB, SDLK_TAB, kShift)}, {0x0F00}},
      {"Ctrl-A", {Down(SDL_SCANCODE_A, 'a', kCtrl)}, {1}},
      {"Ctrl-S", {Down(SDL_SCANCODE_S, 's', kCtrl), Text("s")}, {keys::kCtrlS}},
      {"Ctrl-T", {Down(SDL_SCANCODE_T, 't', kCtrl)}, {keys::kCtrlT}},
      {"Ctrl-U", {Down(SDL_SCANCODE_U, 'u', KMOD_RCTRL)}, {keys::kCtrlU}},
      {"Ctrl-H", {Down(SDL_SCANCODE_H, 'h', kCtrl)}, {8}},
      {"Ctrl-Z", {Down(SDL_SCANCODE_Z, 'z', kCtrl)}, {26}},
      {"Ctrl-Shift-S", {Down(SDL_SCANCODE_S, 's', kCtrl | kShift)}, {keys::kCtrlS}},
  });
}

// Without NumLock the keypad digits act as the navigation keys, and keypad 5 has none. Shift
// changes the arrows but leaves Home as plain Home.
TEST(WindowKeysTest, NavigationBlock) {
  CheckCases({
      {"Up", {Down(SDL_SCANCODE_UP, SDLK_UP)}, {keys::kUp}},
      {"Down", {Down(SDL_SCANCODE_DOWN, SDLK_DOWN)}, {keys::kDown}},
      {"Left", {Down(SDL_SCANCODE_LEFT, SDLK_LEFT)}, {keys::kLeft}},
      {"Right", {Down(SDL_SCANCODE_RIGHT, SDLK_RIGHT)}, {keys::kRight}},
      {"Home", {Down(SDL_SCANCODE_HOME, SDLK_HOME)}, {keys::kHome}},
      {"End", {Down(SDL_SCANCODE_END, SDLK_END)}, {keys::kEnd}},
      {"PgUp", {Down(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP)}, {keys::kPgUp}},
      {"PgDn", {Down(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN)}, {keys::kPgDn}},
      {"Ins", {Down(SDL_SCANCODE_INSERT, SDLK_INSERT)}, {keys::kIns}},
      {"Del", {Down(SDL_SCANCODE_DELETE, SDLK_DELETE)}, {keys::kDel}},
      {"Ctrl-Left", {Down(SDL_SCANCODE_LEFT, SDLK_LEFT, kCtrl)}, {keys::kCtrlLeft}},
      {"Ctrl-Right", {Down(SDL_SCANCODE_RIGHT, SDLK_RIGHT, kCtrl)}, {keys::kCtrlRight}},
      {"Ctrl-Home", {Down(SDL_SCANCODE_HOME, SDLK_HOME, kCtrl)}, {0x7700}},
      {"Shift-Up", {Down(SDL_SCANCODE_UP, SDLK_UP, kShift)}, {keys::kShiftUp}},
      {"Shift-Down", {Down(SDL_SCANCODE_DOWN, SDLK_DOWN, kShift)}, {keys::kShiftDown}},
      {"Shift-Left", {Down(SDL_SCANCODE_LEFT, SDLK_LEFT, kShift)}, {keys::kShiftLeft}},
      {"Shift-Right", {Down(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RSHIFT)}, {keys::kShiftRight}},
      {"Shift-Home is Home", {Down(SDL_SCANCODE_HOME, SDLK_HOME, kShift)}, {keys::kHome}},
      {"keypad 8 without NumLock", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8)}, {keys::kUp}},
      {"keypad 7 without NumLock", {Down(SDL_SCANCODE_KP_7, SDLK_KP_7)}, {keys::kHome}},
      {"keypad 3 without NumLock", {Down(SDL_SCANCODE_KP_3, SDLK_KP_3)}, {keys::kPgDn}},
      {"keypad . without NumLock", {Down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD)}, {keys::kDel}},
      {"keypad 5 without NumLock is no key", {Down(SDL_SCANCODE_KP_5, SDLK_KP_5)}, {}},
      {"Ctrl + keypad 4", {Down(SDL_SCANCODE_KP_4, SDLK_KP_4, kCtrl)}, {keys::kCtrlLeft}},
  });
}

// With NumLock a keypad key yields its character once, and the matching text event is swallowed so
// it is not doubled. Shift reverses NumLock: without it, Shift gives the Shift-arrow or the digit;
// with it, Shift gives the plain arrow.
TEST(WindowKeysTest, KeypadFollowsNumLockAndShift) {
  CheckCases({
      {"keypad 2 with NumLock, text dropped",
       {Down(SDL_SCANCODE_KP_2, SDLK_KP_2, kNum), Text("2")},
       {'2'}},
      {"keypad 0 with NumLock", {Down(SDL_SCANCODE_KP_0, SDLK_KP_0, kNum), Text("0")}, {'0'}},
      {"keypad . with NumLock",
       {Down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, kNum), Text(".")},
       {'.'}},
      // Shift with a keypad arrow: the arrow's word with its digit, which
      // the map reads as a move of ten and every other screen as the arrow.
      {"Shift + keypad Down", {Down(SDL_SCANCODE_KP_2, SDLK_KP_2, kShift)}, {keys::kShiftDown}},
      {"Shift + keypad Up", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8, kShift)}, {keys::kShiftUp}},
      {"Shift + keypad Left", {Down(SDL_SCANCODE_KP_4, SDLK_KP_4, kShift)}, {keys::kShiftLeft}},
      {"Shift + keypad Right", {Down(SDL_SCANCODE_KP_6, SDLK_KP_6, kShift)}, {keys::kShiftRight}},
      {"Shift + keypad 7 types 7", {Down(SDL_SCANCODE_KP_7, SDLK_KP_7, kShift)}, {'7'}},
      {"Shift + keypad . types .", {Down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, kShift)}, {'.'}},
      {"Shift + keypad 2 with NumLock is Down",
       {Down(SDL_SCANCODE_KP_2, SDLK_KP_2, kShift | kNum)},
       {keys::kDown}},
      {"keypad *", {Down(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY), Text("*")}, {'*'}},
      {"keypad + and -",
       {Down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), Text("+"),
        Down(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), Text("-")},
       {'+', '-'}},
  });
}

// Digits typed on the keypad with Alt held add up to a code, which is queued only when an Alt key
// is released; releasing a keypad key does nothing. Example: 2, 5, 5 gives 255, while 2, 5, 6
// gives 256, which wraps to 0 and so queues no key. Each release starts a new code, so 6 5 then 6
// 6 gives 'A' and then 'B'.
TEST(WindowKeysTest, AltKeypadTypesACode) {
  CheckCases({
      {"Alt 2 5 5 gives 255",
       {Down(SDL_SCANCODE_LALT, SDLK_LALT, kAlt), Down(SDL_SCANCODE_KP_2, SDLK_KP_2, kAlt),
        Down(SDL_SCANCODE_KP_5, SDLK_KP_5, kAlt), Down(SDL_SCANCODE_KP_5, SDLK_KP_5, kAlt),
        Up(SDL_SCANCODE_KP_5), Up(SDL_SCANCODE_LALT)},
       {keys::kChar255}},
      {"Alt 1 3 0 with NumLock gives 130, no text",
       {Down(SDL_SCANCODE_KP_1, SDLK_KP_1, kAlt | kNum), Text("1"),
        Down(SDL_SCANCODE_KP_3, SDLK_KP_3, kAlt | kNum), Text("3"),
        Down(SDL_SCANCODE_KP_0, SDLK_KP_0, kAlt | kNum), Text("0"), Up(SDL_SCANCODE_LALT)},
       {130}},
      {"right Alt 6 5 gives A",
       {Down(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_RALT),
        Down(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_RALT), Up(SDL_SCANCODE_RALT)},
       {'A'}},
      {"Alt 2 5 6 wraps to 0, no key",
       {Down(SDL_SCANCODE_KP_2, SDLK_KP_2, kAlt), Down(SDL_SCANCODE_KP_5, SDLK_KP_5, kAlt),
        Down(SDL_SCANCODE_KP_6, SDLK_KP_6, kAlt), Up(SDL_SCANCODE_LALT)},
       {}},
      {"Alt alone types nothing",
       {Down(SDL_SCANCODE_LALT, SDLK_LALT, kAlt), Up(SDL_SCANCODE_LALT)},
       {}},
      {"the next Alt starts a new code",
       {Down(SDL_SCANCODE_KP_6, SDLK_KP_6, kAlt), Down(SDL_SCANCODE_KP_5, SDLK_KP_5, kAlt),
        Up(SDL_SCANCODE_LALT), Down(SDL_SCANCODE_KP_6, SDLK_KP_6, kAlt),
        Down(SDL_SCANCODE_KP_6, SDLK_KP_6, kAlt), Up(SDL_SCANCODE_LALT)},
       {'A', 'B'}},
  });
}

// Typed UTF-8 text becomes one code page 437 KeyCode per character. A character with no place in
// the code page is skipped, and the characters after it still arrive.
TEST(WindowKeysTest, TypedTextInCodePage437) {
  CheckCases({
      {"letters and Shift",
       {Down(SDL_SCANCODE_A, 'a'), Text("a"), Down(SDL_SCANCODE_A, 'a', kShift), Text("A")},
       {'a', 'A'}},
      {"digits and signs",
       {Down(SDL_SCANCODE_5, '5'), Text("5"), Down(SDL_SCANCODE_8, '8', kShift), Text("*")},
       {'5', '*'}},
      {"space", {Down(SDL_SCANCODE_SPACE, ' '), Text(" ")}, {' '}},
      {"the no-break space is 255", {Text("\xC2\xA0")}, {keys::kChar255}},
      {"y with diaeresis is its own code", {Text("\xC3\xBF")}, {0x98}},
      {"accented letters", {Text("\xC3\xA9\xC3\xBC")}, {0x82, 0x81}},
      {"box drawing", {Text("\xE2\x95\x94")}, {0xC9}},
      {"a character outside the code page is dropped",
       {Text("\xE2\x82\xAC"
             "a")},
       {'a'}},
      {"text after Enter still arrives",
       {Down(SDL_SCANCODE_RETURN, SDLK_RETURN), Down(SDL_SCANCODE_B, 'b'), Text("b")},
       {keys::kEnter, 'b'}},
      {"only the one text event of an Alt key is dropped",
       {Down(SDL_SCANCODE_M, 'm', kAlt), Text("m"), Text("x")},
       {keys::kAltM, 'x'}},
  });
}

// Alt-Enter is reported as the full-screen action and queues no key; plain Enter queues kEnter and
// does not toggle.
TEST(WindowKeysTest, AltEnterTogglesFullScreenAndIsNoKey) {
  bool toggled = false;
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_RETURN, SDLK_RETURN, kAlt)}, &toggled), std::vector<KeyCode>{});
  EXPECT_TRUE(toggled);
  // Feed never clears the flag, so it is reset here before the second check.
  toggled = false;
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, &toggled),
            std::vector<KeyCode>{keys::kEnter});
  EXPECT_FALSE(toggled);
}

// Pressing a modifier or NumLock alone queues nothing, and a lone Shift press does not arm the
// dropping of the next text event.
TEST(WindowKeysTest, ModifierKeysAloneAreNoKeys) {
  CheckCases({
      {"Shift", {Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, kShift)}, {}},
      {"Ctrl", {Down(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL)}, {}},
      {"NumLock", {Down(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR)}, {}},
      {"Shift before a letter keeps its text",
       {Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, kShift), Down(SDL_SCANCODE_Q, 'q', kShift),
        Text("Q")},
       {'Q'}},
  });
}

}  // namespace
}  // namespace toolkit
