// PC key codes of keys pressed with modifiers.
#include "toolkit/pc_keyboard.h"

#include <array>

#include "toolkit/cp437.h"

namespace toolkit {
namespace {

// PC scan codes of the letters, 'A'..'Z'.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

}  // namespace

// Extended keys keep the scan code in the high byte and 0 in the low one: scan 0x3B gives 0x3B00.
KeyCode ScanKey(int scan) {
  return static_cast<KeyCode>(scan << 8);
}

// Function keys F1..F12 (number 1..12) with modifiers.
KeyCode FunctionKey(int number, KeyModifiers m) {
  // F1..F10 have consecutive scan codes from one base per modifier, checked Alt, then Ctrl, then
  // Shift; e.g. Shift-F3 is 0x54 + 2, giving 0x5600.
  if (number >= 1 && number <= 10) {
    int base = 0x3B;
    if (m.alt) {
      base = 0x68;
    } else if (m.ctrl) {
      base = 0x5E;
    } else if (m.shift) {
      base = 0x54;
    }
    return ScanKey(base + number - 1);
  }
  // F11 and F12 use their own bases: Ctrl-F12 is 0x89 + 1, giving 0x8A00.
  if (number == 11 || number == 12) {
    int base = 0x85;
    if (m.alt) {
      base = 0x8B;
    } else if (m.ctrl) {
      base = 0x89;
    } else if (m.shift) {
      base = 0x87;
    }
    return ScanKey(base + number - 11);
  }
  return 0;
}

KeyCode NavigationKey(NavKey nav, KeyModifiers m) {
  //                          Home  Up    PgUp  Left  Right End   Down  PgDn  Ins   Del
  static constexpr int plain[] = {0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53};
  static constexpr int ctrl[] = {0x77, 0x8D, 0x84, 0x73, 0x74, 0x75, 0x91, 0x76, 0x92, 0x93};
  static constexpr int alt[] = {0x97, 0x98, 0x99, 0x9B, 0x9D, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3};
  // The tables are indexed in NavKey's declared order, which the column heads above follow;
  // reordering the enum would break the mapping.
  int i = static_cast<int>(nav);
  if (m.alt) return ScanKey(alt[i]);
  if (m.ctrl) return ScanKey(ctrl[i]);
  // Shift changes only the arrows; the other navigation keys fall through to their plain code.
  if (m.shift) {
    switch (nav) {
      case NavKey::kUp:
        return keys::kShiftUp;
      case NavKey::kDown:
        return keys::kShiftDown;
      case NavKey::kLeft:
        return keys::kShiftLeft;
      case NavKey::kRight:
        return keys::kShiftRight;
      default:
        break;
    }
  }
  return ScanKey(plain[i]);
}

KeyCode AltKey(char32_t c) {
  // Letters index the scan table regardless of case, so 'h' and 'H' give the same code.
  if (c >= 'a' && c <= 'z') return ScanKey(kLetterScan[c - 'a']);
  if (c >= 'A' && c <= 'Z') return ScanKey(kLetterScan[c - 'A']);
  // '1'..'9' take consecutive codes from 0x78, and '0', '-' and '=' follow on: '5' is 0x78 + 4,
  // giving 0x7C00.
  if (c >= '1' && c <= '9') return ScanKey(0x78 + static_cast<int>(c - '1'));
  if (c == '0') return ScanKey(0x81);
  switch (c) {
    case '-':
      return ScanKey(0x82);
    case '=':
      return ScanKey(0x83);
    case '[':
      return ScanKey(0x1A);
    case ']':
      return ScanKey(0x1B);
    case ';':
      return ScanKey(0x27);
    case '\'':
      return ScanKey(0x28);
    case '`':
      return ScanKey(0x29);
    case '\\':
      return ScanKey(0x2B);
    case ',':
      return ScanKey(0x33);
    case '.':
      return ScanKey(0x34);
    case '/':
      return ScanKey(0x35);
    case 0x1B:
      return ScanKey(0x01);
    case 0x7F:
    // The delete and backspace characters map to the same Alt code.
    case 0x08:
      return ScanKey(0x0E);
    case 0x0D:
      return ScanKey(0x1C);
    case 0x09:
      return ScanKey(0xA5);
    default:
      return 0;
  }
}

KeyCode ModifiedCharacterKey(char32_t c, KeyModifiers m) {
  // Alt takes precedence and ignores Ctrl and Shift.
  if (m.alt) return AltKey(c);
  // These four are handled before the Ctrl letters, so Ctrl-Enter, Ctrl-Tab and Ctrl-Backspace get
  // their own codes.
  switch (c) {
    case 13:
      return m.ctrl ? keys::kCtrlEnter : keys::kEnter;
    case 9:
      if (m.ctrl) return ScanKey(0x94);
      return m.shift ? ScanKey(0x0F) : keys::kTab;
    case 27:
      return keys::kEsc;
    case 8:
    case 127:
      return m.ctrl ? 127 : keys::kBackspace;
    default:
      break;
  }
  if (m.ctrl) {
    // Ctrl with a letter gives its control code in either case: Ctrl-C is 3.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c - 'a' + 1);
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(c - 'A' + 1);
    switch (c) {
      case '@':
      case ' ':
      case '2':
        return 0;  // NUL is no key
      case '[':
        return 27;
      case '\\':
        return 28;
      case ']':
        return 29;
      case '^':
      case '6':
        return 30;
      case '_':
      case '-':
        return 31;
      default:
        break;
    }
  }
  // Shift upper-cases a lower-case letter that the backend delivered unshifted; other characters
  // are taken as they are.
  if (m.shift && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  // ASCII passes through as it is; anything else is mapped to its code page 437 code, or to 0 when
  // it has none.
  if (c < 0x80) return static_cast<KeyCode>(c);
  int code = UnicodeToCp437(c);
  return code > 0 ? static_cast<KeyCode>(code) : 0;
}

}  // namespace toolkit
