// The key codes a PC keyboard BIOS gives for keys pressed with Shift, Ctrl
// or Alt: function keys, the navigation block, Alt-letters and -digits, and
// characters with modifiers. Shared by every backend that reads keys (the
// terminal's byte decoder and the window's key events), so both give the
// same KeyCode for the same key.
#pragma once

#include "toolkit/keys.h"

namespace toolkit {

struct KeyModifiers {
  bool shift = false, alt = false, ctrl = false;
};

// An extended key: scan code times 256.
KeyCode ScanKey(int scan);

// Function keys F1..F12 (number 1..12); 0 for any other number. Alt wins
// over Ctrl, Ctrl over Shift, as on the PC.
KeyCode FunctionKey(int number, KeyModifiers m);

enum class NavKey { kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel };
// The navigation keys; Shift gives the plain key, except with an arrow,
// where it gives keys::kShiftUp and its kind.
KeyCode NavigationKey(NavKey nav, KeyModifiers m);

// The Alt form of a character ('h' -> 0x2300, '1' -> 0x7800); 0 when none.
KeyCode AltKey(char32_t character);

// A character key pressed with modifiers: Alt gives its Alt form, Ctrl the
// control code (Ctrl-Enter 10, Ctrl-letter 1..26), Shift-Tab 0x0F00, else
// the code page 437 code of the character; 0 when the PC has no such key.
KeyCode ModifiedCharacterKey(char32_t character, KeyModifiers m);

}  // namespace toolkit
