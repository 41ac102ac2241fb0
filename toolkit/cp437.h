// Code page 437: the character set every screen and text of the programs
// is written in. Program texts are byte strings of code page 437; only the
// backends and the screen dumps turn them into Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

namespace cp437 {
// Characters the screens use, by their code.
constexpr char kLightHorizontal = '\xC4';    // ─ 196
constexpr char kLightVertical = '\xB3';      // │ 179
constexpr char kDoubleHorizontal = '\xCD';   // ═ 205
constexpr char kDoubleVertical = '\xBA';     // ║ 186
constexpr char kDoubleTopLeft = '\xC9';      // ╔ 201
constexpr char kDoubleTopRight = '\xBB';     // ╗ 187
constexpr char kDoubleBottomLeft = '\xC8';   // ╚ 200
constexpr char kDoubleBottomRight = '\xBC';  // ╝ 188
constexpr char kLightShade = '\xB0';         // ░ 176
constexpr char kTripleBar = '\xF0';          // ≡ 240
constexpr char kMiddleDot = '\xFA';          // · 250
constexpr char kBulletDot = '\xF9';          // ∙ 249
constexpr char kEpsilon = '\xEE';            // ε 238
constexpr char kNoBreakSpace = '\xFF';       // 255
}  // namespace cp437

// Unicode code point of a code page 437 byte; codes 0..31 and 127 are the
// PC's glyphs (☺ ☻ ♥ ... ⌂), code 0 is a blank.
char32_t Cp437ToUnicode(std::uint8_t code);

// True when every byte of `text` is printable ASCII (32 to 126), which is
// the same bytes in code page 437 and in UTF-8.
bool IsPlainAscii(std::string_view text);

// UTF-8 of one code page 437 byte, and of a whole byte string.
std::string Cp437ToUtf8(std::uint8_t code);
std::string Cp437ToUtf8(std::string_view text);

// Code page 437 bytes of a UTF-8 text; a character outside the code page
// becomes '?'. Handy for writing screen expectations in tests.
std::string Utf8ToCp437(std::string_view utf8);

// The code page 437 byte showing code point `cp`, or -1 when none does.
// U+0020 gives 32 (never the blank-looking code 0).
int UnicodeToCp437(char32_t cp);

// Decodes one UTF-8 character of `text` at `pos` and advances `pos` past
// it. A malformed or cut-off sequence advances one byte and returns false.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp);

}  // namespace toolkit
