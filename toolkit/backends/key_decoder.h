// Turns the bytes a terminal sends into PC KeyCodes.
//
// A pure class: fed bytes together with the time they arrived, it hands out
// the KeyCodes of the complete key presses. A sequence that has only begun
// (an ESC, "ESC [", half a UTF-8 character) waits for more bytes; when
// nothing more arrives within kEscTimeoutMs it is taken as it stands, so a
// lone ESC becomes the Esc key. Time is given by the caller, never read, so
// every case is testable without a clock.
//
// Understood: xterm and tmux (CSI and SS3 forms, modifiers ";2" Shift, ";3"
// Alt, ";5" Ctrl and their sums), the Linux console and rxvt (ESC [[A..E for
// F1-F5, ESC [7~ / [8~ Home/End, ESC [11~..[15~, "$" and "^" modifier
// finals), CSI u and xterm's modifyOtherKeys (ESC [13;5u and ESC [27;5;13~
// for Ctrl-Enter), Alt as an ESC prefix or as 8-bit meta, UTF-8 text,
// single Latin-1 bytes from 8-bit terminals, and SGR mouse reports.
// See toolkit/backends/terminal.h for the keys a terminal cannot send and
// their substitutes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/backend.h"
#include "toolkit/keys.h"
#include "toolkit/pc_keyboard.h"  // AltKey

namespace toolkit {

// A mouse report as the terminal sends it (SGR form, ESC [ < b ; x ; y M),
// in terminal cells from 1. The backend turns it into a MouseEvent in
// display coordinates.
struct TerminalMouse {
  MouseEvent::Action action = MouseEvent::Action::kPress;
  int button = 0;  // kPress: 0 left, 1 middle, 2 right
  int column = 0;
  int row = 0;
  bool operator==(const TerminalMouse&) const = default;
};

// The mouse report in a whole SGR sequence ("\x1B[<0;12;5M"): presses of
// the three buttons and wheel steps; nullopt for releases, motion, other
// wheel directions and anything that is not such a report.
std::optional<TerminalMouse> ParseSgrMouse(std::string_view sequence);

class KeyDecoder {
 public:
  static constexpr int kEscTimeoutMs = 25;
  // A sequence longer than this is no key; it is dropped.
  static constexpr std::size_t kMaxSequence = 32;

  // Adds bytes that arrived at `nowMs` and decodes what is complete.
  void Feed(std::string_view bytes, std::uint64_t nowMs);
  // Takes a waiting incomplete sequence as it stands once kEscTimeoutMs
  // have passed since its last byte.
  void Tick(std::uint64_t nowMs);
  // Takes a waiting incomplete sequence as it stands now.
  void Flush();

  bool HasKey() const { return !keys_.empty(); }
  KeyCode PopKey();
  // A mouse report comes out of PopKey as keys::kMouse; this then gives it
  // (reports are kept in order, one per kMouse).
  std::optional<TerminalMouse> PopMouse();
  // Milliseconds until Tick would resolve the waiting sequence; -1 when
  // nothing waits.
  int MillisecondsUntilTimeout(std::uint64_t nowMs) const;
  bool Waiting() const { return !pending_.empty(); }

 private:
  enum class Step { kKey, kNoKey, kIncomplete };
  void Decode(bool force);
  Step DecodeOne(std::string_view s, bool force, std::size_t& used, KeyCode& key) const;
  Step DecodeEscape(std::string_view s, bool force, std::size_t& used, KeyCode& key) const;
  Step DecodeCsi(std::string_view s, bool force, std::size_t& used, KeyCode& key) const;
  Step DecodeSs3(std::string_view s, bool force, std::size_t& used, KeyCode& key) const;
  Step DecodeUtf8(std::string_view s, bool force, std::size_t& used, KeyCode& key) const;

  // The key of a character typed (code page 437 code, 255, or Alt key).
  static KeyCode CharacterKey(char32_t cp);

  std::string pending_;
  std::uint64_t lastByteMs_ = 0;
  std::deque<KeyCode> keys_;
  std::deque<TerminalMouse> mice_;
};

// The KeyCode of a character key pressed with modifiers (xterm numbering:
// 1 + 1 Shift + 2 Alt + 4 Ctrl); 0 when the PC keyboard has no such key.
KeyCode KeyWithModifiers(char32_t character, int modifiers);

}  // namespace toolkit
