// Terminal byte sequences to PC KeyCodes.
#include "toolkit/backends/key_decoder.h"

#include <vector>

#include "toolkit/cp437.h"

namespace toolkit {
namespace {

constexpr std::uint8_t kEscByte = 0x1B;

KeyModifiers FromXterm(int value) {
  KeyModifiers m;
  if (value < 2) return m;
  int bits = value - 1;
  m.shift = bits & 1;
  m.alt = bits & 2;
  m.ctrl = bits & 4;
  return m;
}

// The key of a "CSI n ~" sequence; 0 when unknown.
KeyCode TildeKey(int n, KeyModifiers m) {
  switch (n) {
    case 1:
    case 7:
      return NavigationKey(NavKey::kHome, m);
    case 2:
      return NavigationKey(NavKey::kIns, m);
    case 3:
      return NavigationKey(NavKey::kDel, m);
    case 4:
    case 8:
      return NavigationKey(NavKey::kEnd, m);
    case 5:
      return NavigationKey(NavKey::kPgUp, m);
    case 6:
      return NavigationKey(NavKey::kPgDn, m);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10, m);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11, m);
    case 23:
    case 24:
      return FunctionKey(n - 12, m);
    // rxvt and the Linux console send Shift-F3..Shift-F10 as F13..F20.
    case 25:
    case 26:
      return FunctionKey(n - 22, KeyModifiers{true, m.alt, m.ctrl});
    case 28:
    case 29:
      return FunctionKey(n - 23, KeyModifiers{true, m.alt, m.ctrl});
    case 31:
    case 32:
    case 33:
    case 34:
      return FunctionKey(n - 24, KeyModifiers{true, m.alt, m.ctrl});
    default:
      return 0;
  }
}

// The key of a final letter shared by the CSI and SS3 forms.
KeyCode LetterFinalKey(char final, KeyModifiers m) {
  switch (final) {
    case 'A':
      return NavigationKey(NavKey::kUp, m);
    case 'B':
      return NavigationKey(NavKey::kDown, m);
    case 'C':
      return NavigationKey(NavKey::kRight, m);
    case 'D':
      return NavigationKey(NavKey::kLeft, m);
    case 'H':
      return NavigationKey(NavKey::kHome, m);
    case 'F':
      return NavigationKey(NavKey::kEnd, m);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final - 'P' + 1, m);
    default:
      return 0;
  }
}

// Parameters of a CSI sequence: numbers separated by ';' (sub-parameters
// after ':' are ignored); an empty parameter is 0.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values(1, 0);
  bool sub = false;
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub) {
      int& v = values.back();
      if (v < 100000) v = v * 10 + (c - '0');
    }
  }
  return values;
}

bool IsUtf8Lead(std::uint8_t b) {
  return b >= 0xC2 && b <= 0xF4;
}

std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

}  // namespace

KeyCode KeyWithModifiers(char32_t c, int modifierValue) {
  return ModifiedCharacterKey(c, FromXterm(modifierValue));
}

void KeyDecoder::Feed(std::string_view bytes, std::uint64_t nowMs) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  Decode(false);
}

void KeyDecoder::Tick(std::uint64_t nowMs) {
  if (!pending_.empty() && nowMs >= lastByteMs_ + kEscTimeoutMs) Decode(true);
}

void KeyDecoder::Flush() {
  Decode(true);
}

std::optional<TerminalMouse> ParseSgrMouse(std::string_view sequence) {
  // ESC [ < button ; column ; row, then M (press) or m (release).
  if (sequence.size() < 9 || sequence.substr(0, 3) != "\x1B[<") return std::nullopt;
  const char final = sequence.back();
  if (final != 'M' && final != 'm') return std::nullopt;
  const std::string_view numbers = sequence.substr(3, sequence.size() - 4);
  if (numbers.find_first_not_of("0123456789;") != std::string_view::npos) return std::nullopt;
  const std::vector<int> p = Parameters(numbers);
  if (p.size() != 3 || p[1] < 1 || p[2] < 1) return std::nullopt;
  // Bits 2..4 are Shift, Alt and Ctrl; 32 marks motion, 64 the wheel.
  const int code = p[0] & ~(4 | 8 | 16);
  TerminalMouse mouse;
  mouse.column = p[1];
  mouse.row = p[2];
  if (code == 64 || code == 65) {
    if (final != 'M') return std::nullopt;
    mouse.action = code == 64 ? MouseEvent::Action::kWheelUp : MouseEvent::Action::kWheelDown;
    return mouse;
  }
  if (final != 'M' || code > 2) return std::nullopt;  // releases, motion, more buttons
  mouse.button = code;
  return mouse;
}

std::optional<TerminalMouse> KeyDecoder::PopMouse() {
  if (mice_.empty()) return std::nullopt;
  TerminalMouse mouse = mice_.front();
  mice_.pop_front();
  return mouse;
}

KeyCode KeyDecoder::PopKey() {
  if (keys_.empty()) return 0;
  KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

int KeyDecoder::MillisecondsUntilTimeout(std::uint64_t nowMs) const {
  if (pending_.empty()) return -1;
  std::uint64_t due = lastByteMs_ + kEscTimeoutMs;
  return nowMs >= due ? 0 : static_cast<int>(due - nowMs);
}

void KeyDecoder::Decode(bool force) {
  std::size_t start = 0;
  while (start < pending_.size()) {
    std::size_t used = 0;
    KeyCode key = 0;
    std::string_view rest(pending_.data() + start, pending_.size() - start);
    Step step = DecodeOne(rest, force, used, key);
    if (step == Step::kIncomplete) break;
    if (used == 0) used = 1;
    start += used;
    if (step == Step::kKey && key == keys::kMouse) {
      mice_.push_back(*ParseSgrMouse(rest.substr(0, used)));
    }
    if (step == Step::kKey && key != 0) keys_.push_back(key);
  }
  pending_.erase(0, start);
}

KeyDecoder::Step KeyDecoder::DecodeOne(std::string_view s, bool force, std::size_t& used,
                                       KeyCode& key) const {
  const auto b = static_cast<std::uint8_t>(s[0]);
  if (b == kEscByte) return DecodeEscape(s, force, used, key);
  if (b >= 0x80) return DecodeUtf8(s, force, used, key);
  used = 1;
  key = b == 0x7F ? keys::kBackspace : b;
  return b == 0 ? Step::kNoKey : Step::kKey;
}

KeyDecoder::Step KeyDecoder::DecodeEscape(std::string_view s, bool force, std::size_t& used,
                                          KeyCode& key) const {
  if (s.size() == 1) {
    if (!force) return Step::kIncomplete;
    used = 1;
    key = keys::kEsc;
    return Step::kKey;
  }
  const auto next = static_cast<std::uint8_t>(s[1]);
  if (next == '[') {
    Step step = DecodeCsi(s, force, used, key);
    if (step != Step::kIncomplete || !force) return step;
    if (s.size() == 2) {  // "ESC [" and nothing more: Alt-[
      used = 2;
      key = AltKey('[');
      return Step::kKey;
    }
    used = s.size();  // a cut-off sequence is no key
    return Step::kNoKey;
  }
  if (next == 'O') {
    Step step = DecodeSs3(s, force, used, key);
    if (step != Step::kIncomplete || !force) return step;
    if (s.size() == 2) {  // "ESC O" and nothing more: Alt-O
      used = 2;
      key = AltKey('O');
      return Step::kKey;
    }
    used = s.size();
    return Step::kNoKey;
  }
  // ESC + a character: the character with Alt.
  if (next >= 0x20 && next < 0x7F) {
    KeyCode alt = AltKey(next);
    if (alt != 0) {
      used = 2;
      key = alt;
      return Step::kKey;
    }
  } else if (next == 0x7F || next == 0x08 || next == 0x0D || next == 0x09) {
    used = 2;
    key = AltKey(next);
    return Step::kKey;
  }
  // Anything else: the Esc key, then the rest on its own.
  used = 1;
  key = keys::kEsc;
  return Step::kKey;
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::string_view s, bool force, std::size_t& used,
                                       KeyCode& key) const {
  (void)force;
  // Linux console F1..F5: ESC [ [ A..E.
  if (s.size() >= 3 && s[2] == '[') {
    if (s.size() < 4) return Step::kIncomplete;
    used = 4;
    if (s[3] >= 'A' && s[3] <= 'E') {
      key = FunctionKey(s[3] - 'A' + 1, KeyModifiers{});
      return Step::kKey;
    }
    return Step::kNoKey;
  }
  std::size_t i = 2;
  // Parameter and intermediate bytes; rxvt ends its Shift forms with '$'.
  while (i < s.size() && static_cast<std::uint8_t>(s[i]) >= 0x20 &&
         static_cast<std::uint8_t>(s[i]) <= 0x3F && s[i] != '$') {
    ++i;
  }
  if (i >= s.size()) {
    if (s.size() > kMaxSequence) {
      used = s.size();
      return Step::kNoKey;
    }
    return Step::kIncomplete;
  }
  const char final = s[i];
  used = i + 1;
  if ((static_cast<std::uint8_t>(final) < 0x40 && final != '$') ||
      static_cast<std::uint8_t>(final) > 0x7E) {
    used = i;  // not a sequence after all: drop what came before
    return Step::kNoKey;
  }
  const std::string_view paramText = s.substr(2, i - 2);
  if (ParseSgrMouse(s.substr(0, used))) {
    key = keys::kMouse;
    return Step::kKey;
  }
  if (!paramText.empty() && (paramText[0] == '<' || paramText[0] == '>' || paramText[0] == '?')) {
    return Step::kNoKey;  // reports and private replies, no keys
  }
  std::vector<int> p = Parameters(paramText);
  const int modifiers = p.size() >= 2 ? p[1] : 1;
  switch (final) {
    case '~':
      if (p[0] == 27 && p.size() >= 3) {  // modifyOtherKeys: 27;mod;code~
        key = KeyWithModifiers(static_cast<char32_t>(p[2]), p[1]);
      } else {
        key = TildeKey(p[0], FromXterm(modifiers));
      }
      break;
    case '^':  // rxvt: Ctrl
      key = TildeKey(p[0], KeyModifiers{false, false, true});
      break;
    case '$':  // rxvt: Shift
      key = TildeKey(p[0], KeyModifiers{true, false, false});
      break;
    case '@':  // rxvt: Ctrl-Shift
      key = TildeKey(p[0], KeyModifiers{true, false, true});
      break;
    case 'u':  // CSI u: code;mod u
      key = KeyWithModifiers(static_cast<char32_t>(p[0]), modifiers);
      break;
    case 'Z':
      key = ScanKey(0x0F);  // Shift-Tab
      break;
    case 'a':  // rxvt Shift-arrows
    case 'b':
    case 'c':
    case 'd':
      key = LetterFinalKey(static_cast<char>(final - 'a' + 'A'), KeyModifiers{true, false, false});
      break;
    default:
      key = LetterFinalKey(final, FromXterm(modifiers));
      break;
  }
  return key != 0 ? Step::kKey : Step::kNoKey;
}

KeyDecoder::Step KeyDecoder::DecodeSs3(std::string_view s, bool force, std::size_t& used,
                                       KeyCode& key) const {
  (void)force;
  std::size_t i = 2;
  int modifiers = 1;
  // Old xterm forms carry the modifier as digits: ESC O 2 P.
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    modifiers = s[i] - '0';
    ++i;
  }
  if (i >= s.size()) return Step::kIncomplete;
  const char final = s[i];
  used = i + 1;
  switch (final) {
    case 'a':  // rxvt Ctrl-arrows
    case 'b':
    case 'c':
    case 'd':
      key = LetterFinalKey(static_cast<char>(final - 'a' + 'A'), KeyModifiers{false, false, true});
      break;
    case 'M':
      key = keys::kEnter;
      break;
    case 'j':
      key = '*';
      break;
    case 'k':
      key = '+';
      break;
    case 'l':
      key = ',';
      break;
    case 'm':
      key = '-';
      break;
    case 'n':
      key = '.';
      break;
    case 'o':
      key = '/';
      break;
    case 'X':
      key = '=';
      break;
    default:
      if (final >= 'p' && final <= 'y') {
        key = static_cast<KeyCode>('0' + (final - 'p'));
      } else {
        key = LetterFinalKey(final, FromXterm(modifiers));
      }
      break;
  }
  return key != 0 ? Step::kKey : Step::kNoKey;
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(std::string_view s, bool force, std::size_t& used,
                                        KeyCode& key) const {
  const auto lead = static_cast<std::uint8_t>(s[0]);
  char32_t cp = 0;
  // A byte that starts no UTF-8 character, or starts one that does not
  // follow, comes from an 8-bit terminal: it is the Latin-1 character.
  bool single = !IsUtf8Lead(lead);
  const std::size_t length = single ? 1 : Utf8Length(lead);
  for (std::size_t i = 1; i < length && !single; ++i) {
    if (i >= s.size()) {
      if (!force) return Step::kIncomplete;
      single = true;
    } else if ((static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80) {
      single = true;
    }
  }
  if (single) {
    used = 1;
    cp = lead;
  } else {
    std::size_t pos = 0;
    used = length;
    if (!toolkit::DecodeUtf8(s.substr(0, length), pos, cp)) return Step::kNoKey;
  }
  key = CharacterKey(cp);
  return key != 0 ? Step::kKey : Step::kNoKey;
}

KeyCode KeyDecoder::CharacterKey(char32_t cp) {
  // The character 255: typed as 'ÿ' (its substitute) or as the no-break
  // space it looks like.
  if (cp == 0xFF || cp == 0xA0) return keys::kChar255;
  // 8-bit meta: Alt sets the top bit of the character it comes with, which
  // arrives as U+00B0..U+00B9 (digits) and U+00C0..U+00FE (letters).
  if ((cp >= 0xB0 && cp <= 0xB9) || (cp >= 0xC0 && cp <= 0xFE)) {
    KeyCode alt = AltKey(cp - 0x80);
    if (alt != 0) return alt;
  }
  int code = UnicodeToCp437(cp);
  return code > 0 ? static_cast<KeyCode>(code) : 0;
}

}  // namespace toolkit
