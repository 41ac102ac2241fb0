// Key events of the window (SDL scan codes, key symbols, modifiers and
// typed text) turned into PC KeyCodes.
//
// A pure class: fed the events in the order SDL delivers them, it hands out
// the KeyCodes of complete key presses, so every key is testable without a
// window. The rules:
//   - keys that are no characters (F1..F12, the navigation block, Enter,
//     Esc, Tab, Backspace) and every key pressed with Ctrl or Alt come from
//     the key-down event, through the same PC tables the terminal uses;
//   - plain characters come from the text event that follows the key-down,
//     so the keyboard layout, Shift and dead keys work; the text is mapped
//     to code page 437 (the no-break space gives 255). The text event a
//     key-down already answered (Alt-h, Ctrl-s, a keypad digit) is dropped;
//   - keypad keys give digits with NumLock on and navigation keys with it
//     off; Shift swaps the two, as on a PC: Shift with a keypad arrow gives
//     keys::kShiftDown and its kind (the arrow's word with its digit), as
//     Shift with a grey arrow does;
//   - Alt held while digits are typed on the keypad types the character of
//     that code when Alt is let go (Alt 2 5 5 gives 255);
//   - Alt-Enter is not a key: it asks for the full-screen toggle.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string_view>

#include "toolkit/keys.h"

namespace toolkit {

class WindowKeys {
 public:
  enum class Action { kNone, kToggleFullScreen };

  // A key went down (or repeats). `mod` is SDL's modifier state at the time.
  Action KeyDown(SDL_Scancode scan, SDL_Keycode sym, std::uint16_t mod);
  void KeyUp(SDL_Scancode scan);
  // Text typed (UTF-8), as SDL's text event gives it.
  void Text(std::string_view utf8);
  // A key that does not come from the keyboard (the window's close button).
  void Push(KeyCode key) { keys_.push_back(key); }

  bool HasKey() const { return !keys_.empty(); }
  KeyCode PopKey();

 private:
  KeyCode KeyOfKeyDown(SDL_Scancode scan, SDL_Keycode sym, std::uint16_t mod, bool& answered);

  std::deque<KeyCode> keys_;
  // The next text event repeats a key-down already answered.
  bool dropText_ = false;
  // The code typed on the keypad while Alt is held; -1 when none.
  int altCode_ = -1;
};

}  // namespace toolkit
