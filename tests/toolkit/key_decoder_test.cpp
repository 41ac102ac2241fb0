/*
 * Checks KeyDecoder, which turns raw terminal input bytes into KeyCode values: escape sequences
 * from several terminal families, Alt prefixes, and UTF-8 or 8-bit text mapped to one-byte codes.
 * The caller drives time: Feed takes bytes with a millisecond timestamp, Tick advances the clock
 * so a held Esc or partial sequence resolves after kEscTimeoutMs, and HasKey and PopKey drain
 * finished keys in order. Most tests are tables run through CheckCases, with each row fed in one
 * read.
 */
#include "toolkit/backends/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace toolkit {
namespace {

// Feeds `bytes` in one read, lets the Esc timeout pass, returns every key.
std::vector<KeyCode> DecodeAll(std::string_view bytes) {
  // Ticking exactly kEscTimeoutMs after the feed resolves anything held: LoneEscAfterTheTimeout
  // shows an Esc fed at 100 is released at 125 but not at 124.
  KeyDecoder decoder;
  decoder.Feed(bytes, 1000);
  decoder.Tick(1000 + KeyDecoder::kEscTimeoutMs);
  std::vector<KeyCode> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return keys;
}

// The bytes are a NUL-terminated C string, so a row cannot hold a zero byte; an empty keys list
// means the input must yield nothing.
struct Case {
  const char* bytes;
  std::vector<KeyCode> keys;
};

void CheckCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string shown;
    for (const char* p = c.bytes; *p; ++p) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(*p));
      shown += hex;
    }
    EXPECT_EQ(DecodeAll(c.bytes), c.keys) << shown;
  }
}

// Literals are split where a hex escape would otherwise swallow the next character, as \x1B
// directly before '1' or 'e' would be read as one longer escape.
TEST(KeyDecoderTest, TerminalNotesTable) {
  CheckCases({
      {"\x1BOP", {keys::kF1}},
      {"\x1BOQ", {keys::kF2}},
      {"\x1BOR", {keys::kF3}},
      {"\x1BOS", {keys::kF4}},
      {"\x1B[15~", {keys::kF5}},
      {"\x1B[20~", {keys::kF9}},
      {"\x1B[21~", {keys::kF10}},
      {"\x1B[24~", {keys::kF12}},
      {"\x1B[1;2P", {keys::kShiftF1}},
      {"\x1B[20;2~", {keys::kShiftF9}},
      {"\x1B[21;2~", {keys::kShiftF10}},
      {"\x1B[A", {keys::kUp}},
      {"\x1B[B", {keys::kDown}},
      {"\x1B[D", {keys::kLeft}},
      {"\x1B[C", {keys::kRight}},
      {"\x1BOA", {keys::kUp}},
      {"\x1BOD", {keys::kLeft}},
      {"\x1B[1~", {keys::kHome}},
      {"\x1B[4~", {keys::kEnd}},
      {"\x1B[H", {keys::kHome}},
      {"\x1B[F", {keys::kEnd}},
      {"\x1BOH", {keys::kHome}},
      {"\x1BOF", {keys::kEnd}},
      {"\x1B[5~", {keys::kPgUp}},
      {"\x1B[6~", {keys::kPgDn}},
      {"\x1B[3~", {keys::kDel}},
      {"\x1B[2~", {keys::kIns}},
      {"\x1B[1;5D", {keys::kCtrlLeft}},
      {"\x1B[1;5C", {keys::kCtrlRight}},
      {"\x1Bh", {keys::kAltH}},
      {"\x1B"
       "1",
       {keys::kAlt1}},
      {"\x1B", {keys::kEsc}},
      {"\x7F", {keys::kBackspace}},
      {"\x08", {keys::kBackspace}},
      {"\r", {keys::kEnter}},
      {"\n", {keys::kCtrlEnter}},
      {"\x1B[13;5u", {keys::kCtrlEnter}},
      {"\x1B[27;5;13~", {keys::kCtrlEnter}},
      {"\t", {keys::kTab}},
      {"\x1B[Z", {0x0F00}},
      {"\x01", {1}},
      {"\x13", {keys::kCtrlS}},
      {"\x1A", {26}},
      {"a", {97}},
      {"A", {65}},
  });
}

// Other terminals' forms must reach the same codes as xterm's; for example ESC [ [ A and ESC [ 11
// ~ both give kF1. A final ^ or $ in place of ~ adds Ctrl or Shift, so ESC [ 3 ^ gives the same
// code as the Ctrl-Del row further down.
TEST(KeyDecoderTest, LinuxConsoleAndRxvtForms) {
  CheckCases({
      {"\x1B[[A", {keys::kF1}},        {"\x1B[[B", {keys::kF2}},
      {"\x1B[[E", {keys::kF5}},        {"\x1B[7~", {keys::kHome}},
      {"\x1B[8~", {keys::kEnd}},       {"\x1B[11~", {keys::kF1}},
      {"\x1B[12~", {keys::kF2}},       {"\x1B[13~", {keys::kF3}},
      {"\x1B[14~", {keys::kF4}},       {"\x1B[17~", {keys::kF6}},
      {"\x1B[23~", {keys::kF11}},      {"\x1B[33~", {keys::kShiftF9}},
      {"\x1B[34~", {keys::kShiftF10}}, {"\x1B[25~", {0x5600}},
      {"\x1BOd", {keys::kCtrlLeft}},   {"\x1BOc", {keys::kCtrlRight}},
      {"\x1B[a", {keys::kShiftUp}},       {"\x1B[3^", {0x9300}},
      {"\x1B[11^", {0x5E00}},          {"\x1B[20$", {keys::kShiftF9}},
      {"\x1BO2P", {keys::kShiftF1}},   {"\x1BOM", {keys::kEnter}},
      {"\x1BOp\x1BOy", {'0', '9'}},
  });
}

// Modifier parameters are one plus the sum of Shift 1, Alt 2 and Ctrl 4. Shift alone gives the
// kShift arrows, but 6 (Shift and Ctrl) gives kCtrlLeft, 4 (Shift and Alt) gives the Alt-Up code,
// and Shift on Home or PgDn is dropped.
TEST(KeyDecoderTest, ShiftWithAnArrowIsTheShiftedKeypadArrow) {
  CheckCases({
      {"\x1B[1;2A", {keys::kShiftUp}},    {"\x1B[1;2B", {keys::kShiftDown}},
      {"\x1B[1;2C", {keys::kShiftRight}}, {"\x1B[1;2D", {keys::kShiftLeft}},
      {"\x1BO2B", {keys::kShiftDown}},    {"\x1B[b", {keys::kShiftDown}},
      {"\x1B[c", {keys::kShiftRight}},    {"\x1B[d", {keys::kShiftLeft}},
      {"\x1B[1;6D", {keys::kCtrlLeft}},   {"\x1B[1;4A", {0x9800}},  // Ctrl and Alt win
      {"\x1B[1;2H", {keys::kHome}},       {"\x1B[6;2~", {keys::kPgDn}},
  });
}

// The u and 27;mods;code~ forms carry the key as its character code: 104;3u is Alt with 'h',
// giving kAltH, and 9;2u is Shift with Tab, giving the same code as ESC [ Z.
TEST(KeyDecoderTest, ModifiersAndAltKeys) {
  CheckCases({
      {"\x1B[1;3P", {0x6800}},   // Alt-F1
      {"\x1B[15;5~", {0x6200}},  // Ctrl-F5
      {"\x1B[24;2~", {0x8800}},  // Shift-F12
      {"\x1B[1;3A", {0x9800}},   // Alt-Up
      {"\x1B[3;5~", {0x9300}},   // Ctrl-Del
      {"\x1B[1;2A", {keys::kShiftUp}},
      {"\x1B[1;5H", {0x7700}},  // Ctrl-Home
      {"\x1Bq\x1Bw\x1B"
       "e\x1Br\x1Bt\x1By\x1Bu\x1Bi\x1Bo\x1Bp",
       {keys::kAltQ, keys::kAltW, keys::kAltE, keys::kAltR, keys::kAltT, keys::kAltY, keys::kAltU,
        keys::kAltI, keys::kAltO, keys::kAltP}},
      {"\x1B"
       "a\x1Bs\x1B"
       "d\x1B"
       "f\x1Bg\x1Bh\x1Bj\x1Bk\x1Bl",
       {keys::kAltA, keys::kAltS, keys::kAltD, keys::kAltF, keys::kAltG, keys::kAltH, keys::kAltJ,
        keys::kAltK, keys::kAltL}},
      {"\x1Bz\x1Bx\x1B"
       "c\x1Bv\x1B"
       "b\x1Bn\x1BM",
       {keys::kAltZ, keys::kAltX, keys::kAltC, keys::kAltV, keys::kAltB, keys::kAltN, keys::kAltM}},
      {"\x1B"
       "1\x1B"
       "2\x1B"
       "3\x1B"
       "9\x1B"
       "0",
       {keys::kAlt1, keys::kAlt2, keys::kAlt3, 0x8000, 0x8100}},
      {"\x1B\x7F", {0x0E00}},
      {"\x1B[104;3u", {keys::kAltH}},
      {"\x1B[9;2u", {0x0F00}},
      {"\x1B[27;3;119~", {keys::kAltW}},
      {"\x1B[115;5u", {keys::kCtrlS}},
  });
}

TEST(KeyDecoderTest, Utf8TextMetaAndTheCharacter255) {
  // For letters and digits, an 8-bit meta key is the key's byte plus 0x80 read as Latin-1: U+00E8
  // is 0x68 'h' plus 0x80, so kAltH. In the cut-off row, after the wait, 0xE2 ('b' plus 0x80)
  // gives kAltB, and 0x95, in the 0x80 to 0x9F range, gives nothing.
  CheckCases({
      {"\xC3\xA8", {keys::kAltH}},     // 8-bit meta: Alt-h arrives as U+00E8
      {"\xC3\xB7", {keys::kAltW}},     // U+00F7: Alt-w
      {"\xC3\x81", {keys::kAltA}},     // U+00C1: Alt-A
      {"\xC2\xB1", {keys::kAlt1}},     // U+00B1: Alt-1
      {"\xC3\xBF", {keys::kChar255}},  // 'ÿ' is the substitute for 255
      {"\xC2\xA0", {keys::kChar255}},  // the no-break space it shows as
      {"\xE2\x95\x90", {0xCD}},        // '═' typed: its code page 437 code
      {"\xC2\xA3", {0x9C}},            // '£'
      {"\xE2\x82\xAC", {}},            // '€' has no code: nothing
      {"\xE2\x95", {keys::kAltB}},     // cut off: read byte by byte after the wait
      // Single bytes from an 8-bit terminal are Latin-1 characters.
      {"\xFFx", {keys::kChar255, 'x'}},
      {"\xE8", {keys::kAltH}},
      {"\xE8h", {keys::kAltH, 'h'}},
      {"\xA3", {0x9C}},
      {"\x80\x9F", {}},
  });
}

// Bytes arrive 5 ms apart with a Tick after each, always under the Esc timeout. The decoder must
// hold the partial sequence, then emit exactly the key one read gives and leave nothing waiting.
TEST(KeyDecoderTest, SplitReadsWaitForTheRest) {
  const std::string sequences[] = {"\x1B[15~",      "\x1B[1;5D",    "\x1BOP",
                                   "\x1B[27;5;13~", "\xE2\x95\x90", "\x1B[[A"};
  for (const std::string& sequence : sequences) {
    KeyDecoder decoder;
    std::uint64_t now = 0;
    for (char byte : sequence) {
      decoder.Feed(std::string_view(&byte, 1), now);
      now += 5;  // well inside the Esc timeout
      decoder.Tick(now);
    }
    ASSERT_TRUE(decoder.HasKey()) << sequence.substr(1);
    EXPECT_EQ(decoder.PopKey(), DecodeAll(sequence).at(0));
    EXPECT_FALSE(decoder.HasKey());
    EXPECT_FALSE(decoder.Waiting());
  }
}

TEST(KeyDecoderTest, LoneEscAfterTheTimeout) {
  KeyDecoder decoder;
  // -1 means nothing is held; otherwise the result is the time left, so with an Esc fed at 100 and
  // the deadline at 125, the answer at 110 is 15.
  EXPECT_EQ(decoder.MillisecondsUntilTimeout(0), -1);
  decoder.Feed("\x1B", 100);
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_EQ(decoder.MillisecondsUntilTimeout(110), 15);
  decoder.Tick(124);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Tick(125);
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.PopKey(), keys::kEsc);
  // Esc, then 'h' after the timeout: two keys, not Alt-h.
  decoder.Feed("\x1B", 200);
  // This Tick passes the deadline of 225, so the Esc is emitted before 'h' arrives and the two
  // never combine.
  decoder.Tick(230);
  decoder.Feed("h", 231);
  EXPECT_EQ(decoder.PopKey(), keys::kEsc);
  EXPECT_EQ(decoder.PopKey(), 'h');
  // Esc pressed twice quickly: two Esc keys.
  decoder.Feed("\x1B\x1B", 300);
  decoder.Tick(400);
  EXPECT_EQ(decoder.PopKey(), keys::kEsc);
  EXPECT_EQ(decoder.PopKey(), keys::kEsc);
  // Esc followed at once by an arrow key.
  decoder.Feed("\x1B\x1B[A", 500);
  EXPECT_EQ(decoder.PopKey(), keys::kEsc);
  EXPECT_EQ(decoder.PopKey(), keys::kUp);
  // "ESC [" alone is Alt-[; "ESC O" alone is Alt-O.
  EXPECT_EQ(DecodeAll("\x1B["), std::vector<KeyCode>{0x1A00});
  EXPECT_EQ(DecodeAll("\x1BO"), std::vector<KeyCode>{keys::kAltO});
}

// Malformed or unknown input must be consumed without producing keys or leaving a pending wait, so
// the bytes after it decode normally, as 'z' does after ESC [ 99 ~.
TEST(KeyDecoderTest, GarbageNeverStallsTheDecoder) {
  CheckCases({
      {"\x1B[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21X", {}},
      {"\x1B[?1;2c", {}},    // a terminal's reply, no key
      {"\x1B[99~z", {'z'}},  // unknown key, then text
      {"\x1B[1;5", {}},      // cut off
      {"\x1B[I\x1B[O", {}},  // focus reports
  });
  KeyDecoder decoder;
  // Waiting is checked with no Tick, so the overlong sequence must be abandoned during Feed
  // itself, not by the timeout.
  decoder.Feed("\x1B[" + std::string(100, '1'), 0);  // never ends: dropped
  EXPECT_FALSE(decoder.Waiting());
}

}  // namespace
}  // namespace toolkit
