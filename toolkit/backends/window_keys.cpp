// SDL key events to PC KeyCodes.
#include "toolkit/backends/window_keys.h"

#include "toolkit/cp437.h"
#include "toolkit/pc_keyboard.h"

namespace toolkit {
namespace {

// The keypad's digit (0..9), or -1 for another key.
int KeypadDigitOf(SDL_Scancode scan) {
  // KP_0 is tested on its own because SDL numbers it after KP_9, not before KP_1; the others count
  // from KP_1, so KP_4 gives KP_4 - KP_1 + 1 = 4.
  if (scan == SDL_SCANCODE_KP_0) return 0;
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_9) return scan - SDL_SCANCODE_KP_1 + 1;
  return -1;
}

// The navigation key a keypad key stands for with NumLock off; false for
// the middle key (5), which has none.
bool KeypadNavigation(SDL_Scancode scan, NavKey& nav) {
  // The layout follows the PC keypad: 7 is Home, 8 Up, 9 PgUp, 4 Left, 6 Right, 1 End, 2 Down, 3
  // PgDn, 0 Ins and the period Del. `nav` is written only when true is returned.
  switch (scan) {
    case SDL_SCANCODE_KP_7:
      nav = NavKey::kHome;
      return true;
    case SDL_SCANCODE_KP_8:
      nav = NavKey::kUp;
      return true;
    case SDL_SCANCODE_KP_9:
      nav = NavKey::kPgUp;
      return true;
    case SDL_SCANCODE_KP_4:
      nav = NavKey::kLeft;
      return true;
    case SDL_SCANCODE_KP_6:
      nav = NavKey::kRight;
      return true;
    case SDL_SCANCODE_KP_1:
      nav = NavKey::kEnd;
      return true;
    case SDL_SCANCODE_KP_2:
      nav = NavKey::kDown;
      return true;
    case SDL_SCANCODE_KP_3:
      nav = NavKey::kPgDn;
      return true;
    case SDL_SCANCODE_KP_0:
      nav = NavKey::kIns;
      return true;
    case SDL_SCANCODE_KP_PERIOD:
      nav = NavKey::kDel;
      return true;
    default:
      return false;
  }
}

// These are the same ten navigation keys, from the separate grey block. Unlike the keypad, they
// never depend on NumLock, and `nav` is untouched on false.
bool GreyNavigation(SDL_Scancode scan, NavKey& nav) {
  switch (scan) {
    case SDL_SCANCODE_HOME:
      nav = NavKey::kHome;
      return true;
    case SDL_SCANCODE_UP:
      nav = NavKey::kUp;
      return true;
    case SDL_SCANCODE_PAGEUP:
      nav = NavKey::kPgUp;
      return true;
    case SDL_SCANCODE_LEFT:
      nav = NavKey::kLeft;
      return true;
    case SDL_SCANCODE_RIGHT:
      nav = NavKey::kRight;
      return true;
    case SDL_SCANCODE_END:
      nav = NavKey::kEnd;
      return true;
    case SDL_SCANCODE_DOWN:
      nav = NavKey::kDown;
      return true;
    case SDL_SCANCODE_PAGEDOWN:
      nav = NavKey::kPgDn;
      return true;
    case SDL_SCANCODE_INSERT:
      nav = NavKey::kIns;
      return true;
    case SDL_SCANCODE_DELETE:
      nav = NavKey::kDel;
      return true;
    default:
      return false;
  }
}

// The range LCTRL..RGUI takes in both Ctrl, Shift, Alt and GUI keys. A lone modifier queues
// nothing and leaves dropText_ as it was.
bool IsModifierKey(SDL_Scancode scan) {
  return (scan >= SDL_SCANCODE_LCTRL && scan <= SDL_SCANCODE_RGUI) ||
         scan == SDL_SCANCODE_CAPSLOCK || scan == SDL_SCANCODE_NUMLOCKCLEAR ||
         scan == SDL_SCANCODE_SCROLLLOCK || scan == SDL_SCANCODE_MODE;
}

// The letter or digit a key carries for Alt and Ctrl: the layout's own
// symbol when it is one, else the key's place on a US keyboard (so Alt-h
// works on a Cyrillic layout too); 0 for other keys.
char32_t LetterOrDigit(SDL_Scancode scan, SDL_Keycode sym) {
  // For example, on a Cyrillic layout the H key's symbol is no Latin letter, so its scancode gives
  // 'a' + (H - A) = 'h'. The digit row is counted from 1, with 0 tested apart because it follows
  // 9.
  if ((sym >= 'a' && sym <= 'z') || (sym >= '0' && sym <= '9')) return static_cast<char32_t>(sym);
  if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z) return U'a' + (scan - SDL_SCANCODE_A);
  if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9) return U'1' + (scan - SDL_SCANCODE_1);
  if (scan == SDL_SCANCODE_0) return U'0';
  return 0;
}

}  // namespace

// An empty queue gives 0, the same value that means no key everywhere else. Only HasKey tells a
// waiting key from none.
KeyCode WindowKeys::PopKey() {
  if (keys_.empty()) return 0;
  KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

// Alt-Enter and Alt-keypad codes are taken before any key is looked up. Every other key-down sets
// dropText_ anew from `answered`, so a plain character leaves its following text event to pass.
WindowKeys::Action WindowKeys::KeyDown(SDL_Scancode scan, SDL_Keycode sym, std::uint16_t mod) {
  if (IsModifierKey(scan)) return Action::kNone;
  KeyModifiers m;
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.ctrl = (mod & KMOD_CTRL) != 0;
  // AltGr (reported as Mode) types characters; it is no Alt.
  m.alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
  // This is checked first so Alt-Enter never reaches the queue or the Alt-code entry. Its text
  // event, if one comes, is dropped.
  if (m.alt && (scan == SDL_SCANCODE_RETURN || scan == SDL_SCANCODE_KP_ENTER)) {
    dropText_ = true;
    return Action::kToggleFullScreen;
  }
  const int digit = KeypadDigitOf(scan);
  if (m.alt && digit >= 0) {
    // The code starts at 0 from the -1 of no code and wraps to a byte: Alt 2 5 5 goes -1, 2, 25,
    // 255, and Alt 3 0 0 gives 300 & 0xFF = 44.
    altCode_ = ((altCode_ < 0 ? 0 : altCode_) * 10 + digit) & 0xFF;
    dropText_ = true;
    return Action::kNone;
  }
  bool answered = true;
  const KeyCode key = KeyOfKeyDown(scan, sym, mod, answered);
  dropText_ = answered;
  if (key != 0) keys_.push_back(key);
  return Action::kNone;
}

KeyCode WindowKeys::KeyOfKeyDown(SDL_Scancode scan, SDL_Keycode sym, std::uint16_t mod,
                                 bool& answered) {
  KeyModifiers m;
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.ctrl = (mod & KMOD_CTRL) != 0;
  m.alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
  answered = true;
  // SDL numbers F1..F12 in a run, so F5 gives 5.
  if (scan >= SDL_SCANCODE_F1 && scan <= SDL_SCANCODE_F12) {
    return FunctionKey(scan - SDL_SCANCODE_F1 + 1, m);
  }
  NavKey nav{};
  if (GreyNavigation(scan, nav)) return NavigationKey(nav, m);
  // With neither Ctrl nor Alt held, NumLock on without Shift types the digit. NumLock off with
  // Shift gives a Shift-arrow or the digit.
  if (KeypadDigitOf(scan) >= 0 || scan == SDL_SCANCODE_KP_PERIOD) {
    const KeyCode typed = scan == SDL_SCANCODE_KP_PERIOD
                              ? KeyCode{'.'}
                              : static_cast<KeyCode>('0' + KeypadDigitOf(scan));
    const bool numLock = (mod & KMOD_NUM) != 0;
    const bool hasNavigation = KeypadNavigation(scan, nav);
    if (!m.ctrl && !m.alt) {
      if (numLock && !m.shift) return typed;
      if (!numLock && m.shift) {
        // Shift with a keypad arrow is the PC's word of that arrow and its
        // digit (keys::kShiftUp ...); the other keypad keys type their digit.
        const bool arrow = hasNavigation && (nav == NavKey::kUp || nav == NavKey::kDown ||
                                             nav == NavKey::kLeft || nav == NavKey::kRight);
        return arrow ? NavigationKey(nav, m) : typed;
      }
    }
    // This is reached for NumLock on with Shift, NumLock off without Shift, or Ctrl/Alt held. KP_5
    // gives 0 here but stays answered, so its text is dropped too.
    if (!hasNavigation) return 0;
    return NavigationKey(nav, KeyModifiers{false, m.alt, m.ctrl});
  }
  switch (scan) {
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_RETURN:
      return ModifiedCharacterKey(U'\r', m);
    case SDL_SCANCODE_ESCAPE:
      return ModifiedCharacterKey(U'\x1B', m);
    case SDL_SCANCODE_BACKSPACE:
      return ModifiedCharacterKey(U'\b', m);
    case SDL_SCANCODE_TAB:
      return ModifiedCharacterKey(U'\t', m);
    // The keypad operators give their character whatever the modifiers. Because they count as
    // answered, the text event that follows does not type the character a second time.
    case SDL_SCANCODE_KP_DIVIDE:
      return '/';
    case SDL_SCANCODE_KP_MULTIPLY:
      return '*';
    case SDL_SCANCODE_KP_MINUS:
      return '-';
    case SDL_SCANCODE_KP_PLUS:
      return '+';
    default:
      break;
  }
  if (m.alt && m.ctrl) {
    // Ctrl-Alt is how some systems type AltGr characters: leave it to the text.
    answered = false;
    return 0;
  }
  if (m.alt) {
    const char32_t c = LetterOrDigit(scan, sym);
    if (c != 0) return AltKey(c);
    // A symbol outside ASCII gives no key, yet stays answered, so its text is dropped as well.
    return sym > 0 && sym < 0x80 ? AltKey(static_cast<char32_t>(sym)) : 0;
  }
  if (m.ctrl) {
    const char32_t c = LetterOrDigit(scan, sym);
    // Only letters go through LetterOrDigit here. Digits and punctuation with Ctrl use the ASCII
    // symbol, or give 0 when there is none.
    if (c >= U'a' && c <= U'z') return ModifiedCharacterKey(c, m);
    return sym > 0 && sym < 0x80 ? ModifiedCharacterKey(static_cast<char32_t>(sym), m) : 0;
  }
  // A plain character: its text event follows.
  answered = false;
  return 0;
}

void WindowKeys::KeyUp(SDL_Scancode scan) {
  // Only letting go of an Alt key ends an Alt code. A code of 0 (Alt 0, or Alt 2 5 6 wrapping to
  // 0) queues nothing, because 0 reads as no key.
  if (scan != SDL_SCANCODE_LALT && scan != SDL_SCANCODE_RALT) return;
  if (altCode_ > 0) keys_.push_back(static_cast<KeyCode>(altCode_));
  altCode_ = -1;
}

void WindowKeys::Text(std::string_view utf8) {
  // The check drops the text of a key-down already answered, and any text while an Alt code is
  // being typed. Only one text event is dropped per key-down, since the flag is cleared here.
  if (dropText_ || altCode_ >= 0) {
    dropText_ = false;
    return;
  }
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    // Control codes and DEL are skipped, as Enter, Tab, Backspace and Esc already came from their
    // key-down.
    if (!DecodeUtf8(utf8, pos, cp) || cp < 0x20 || cp == 0x7F) continue;
    const int code = UnicodeToCp437(cp);
    // Only codes above 0 are queued, because 0 would read as no key.
    if (code > 0) keys_.push_back(static_cast<KeyCode>(code));
  }
}

}  // namespace toolkit
