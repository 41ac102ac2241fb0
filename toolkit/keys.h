// Key codes as the PC keyboard BIOS delivers them.
//
// An ordinary key is its character code (0..255, control characters
// included); an extended key is its scan code times 256. Values are compared
// as 16-bit patterns, so F12 (0x8600) is one value whatever its sign.
#pragma once

#include <cstdint>

namespace toolkit {

using KeyCode = std::uint16_t;

namespace keys {
// Ordinary keys the programs test.
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kCtrlEnter = 10;
constexpr KeyCode kEnter = 13;
constexpr KeyCode kCtrlS = 19;
constexpr KeyCode kCtrlT = 20;
constexpr KeyCode kCtrlU = 21;
constexpr KeyCode kEsc = 27;
constexpr KeyCode kChar255 = 255;
constexpr KeyCode Ctrl(char letter) { return static_cast<KeyCode>((letter | 0x20) - 'a' + 1); }

// Extended keys: scan code times 256.
constexpr KeyCode kAltQ = 0x1000;
constexpr KeyCode kAltW = 0x1100;
constexpr KeyCode kAltE = 0x1200;
constexpr KeyCode kAltR = 0x1300;
constexpr KeyCode kAltT = 0x1400;
constexpr KeyCode kAltY = 0x1500;
constexpr KeyCode kAltU = 0x1600;
constexpr KeyCode kAltI = 0x1700;
constexpr KeyCode kAltO = 0x1800;
constexpr KeyCode kAltP = 0x1900;
constexpr KeyCode kAltA = 0x1E00;
constexpr KeyCode kAltS = 0x1F00;
constexpr KeyCode kAltD = 0x2000;
constexpr KeyCode kAltF = 0x2100;
constexpr KeyCode kAltG = 0x2200;
constexpr KeyCode kAltH = 0x2300;
constexpr KeyCode kAltJ = 0x2400;
constexpr KeyCode kAltK = 0x2500;
constexpr KeyCode kAltL = 0x2600;
constexpr KeyCode kAltZ = 0x2C00;
constexpr KeyCode kAltX = 0x2D00;
constexpr KeyCode kAltC = 0x2E00;
constexpr KeyCode kAltV = 0x2F00;
constexpr KeyCode kAltB = 0x3000;
constexpr KeyCode kAltN = 0x3100;
constexpr KeyCode kAltM = 0x3200;
constexpr KeyCode kF1 = 0x3B00;
constexpr KeyCode kF2 = 0x3C00;
constexpr KeyCode kF3 = 0x3D00;
constexpr KeyCode kF4 = 0x3E00;
constexpr KeyCode kF5 = 0x3F00;
constexpr KeyCode kF6 = 0x4000;
constexpr KeyCode kF7 = 0x4100;
constexpr KeyCode kF8 = 0x4200;
constexpr KeyCode kF9 = 0x4300;
constexpr KeyCode kF10 = 0x4400;
constexpr KeyCode kHome = 0x4700;
constexpr KeyCode kUp = 0x4800;
constexpr KeyCode kPgUp = 0x4900;
constexpr KeyCode kLeft = 0x4B00;
constexpr KeyCode kRight = 0x4D00;
constexpr KeyCode kEnd = 0x4F00;
constexpr KeyCode kDown = 0x5000;
constexpr KeyCode kPgDn = 0x5100;
constexpr KeyCode kIns = 0x5200;
constexpr KeyCode kDel = 0x5300;
constexpr KeyCode kShiftF1 = 0x5400;
constexpr KeyCode kShiftF2 = 0x5500;
constexpr KeyCode kShiftF9 = 0x5C00;
constexpr KeyCode kShiftF10 = 0x5D00;
constexpr KeyCode kCtrlLeft = 0x7300;
constexpr KeyCode kCtrlRight = 0x7400;
constexpr KeyCode kAlt1 = 0x7800;
constexpr KeyCode kAlt2 = 0x7900;
constexpr KeyCode kAlt3 = 0x7A00;
constexpr KeyCode kAlt4 = 0x7B00;
constexpr KeyCode kAlt5 = 0x7C00;
constexpr KeyCode kF11 = 0x8500;
constexpr KeyCode kF12 = 0x8600;

// Shift with an arrow: the BIOS word of Shift with a keypad arrow, which is
// the keypad's scan code with the digit it types. Terminals send Shift with
// any arrow this way. Console::GetKey gives the plain arrow for them unless
// the caller asks for the digits (the map moves 10 cells on '2' '4' '6' '8').
constexpr KeyCode kShiftUp = 0x4838;
constexpr KeyCode kShiftDown = 0x5032;
constexpr KeyCode kShiftLeft = 0x4B34;
constexpr KeyCode kShiftRight = 0x4D36;

// Not a key of the PC keyboard: the window's close button. No PC key has
// scan code 0xFF, so no program mistakes it for another key; the editors
// treat it as their own way back or out.
constexpr KeyCode kWindowClose = 0xFF00;
// Not a key: a mouse event is waiting (Backend::TakeMouse). No PC key has
// this scan code, and it arrives only while mouse reporting is on.
constexpr KeyCode kMouse = 0xFE00;
}  // namespace keys

constexpr bool IsShiftedArrow(KeyCode key) {
  return key == keys::kShiftUp || key == keys::kShiftDown || key == keys::kShiftLeft || key == keys::kShiftRight;
}
// A Shift-arrow as its plain arrow; other keys unchanged.
constexpr KeyCode PlainArrow(KeyCode key) { return IsShiftedArrow(key) ? static_cast<KeyCode>(key & 0xFF00) : key; }
// A Shift-arrow as the keypad digit ('8' for Up); other keys unchanged.
constexpr KeyCode KeypadDigit(KeyCode key) { return IsShiftedArrow(key) ? static_cast<KeyCode>(key & 0x00FF) : key; }

// The character a one-key question sees: the low byte of an ordinary key,
// 0 for an extended key.
constexpr char KeyChar(KeyCode key) { return (key & 0xFF00) ? '\0' : static_cast<char>(key & 0xFF); }

// Upper case of a key's character for letter comparisons ('a'..'z' only).
constexpr char UpperKeyChar(KeyCode key) {
  char c = KeyChar(key);
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace toolkit
