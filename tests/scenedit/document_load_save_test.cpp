// Loading scenario files into the line store and writing them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/format/scenario_document.h"

namespace orvane {
namespace {

using namespace std::string_literals;

std::vector<std::string> LinesOf(const ScenarioDocument& document) {
  std::vector<std::string> lines;
  for (int n = 1; n <= document.lineCount; ++n) lines.push_back(document.Line(n));
  return lines;
}

// Builds "Line1" to "Linecount", each followed by `end`, as raw file bytes.
std::string NumberedLines(int count, const char* end) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "Line" + std::to_string(i) + end;
  return bytes;
}

TEST(DocumentLoadSave, CrLfFilesComeBackByteIdentical) {
  // Covers an empty file, blank and space-only lines, a CR inside a line, bytes above 127, a tab,
  // NUL and 0x1A bytes, and a full 500 lines. The s suffix keeps the NUL byte, where a plain char
  // array would end the string at it.
  const std::vector<std::string> files = {
      "",
      "[Atreides]\r\nQuota=0\r\nCredits=1500\r\nBrain=Human\r\n",
      "\r\n\r\n\r\n",
      "Trailing blanks   \r\n   \r\n",
      "A lone\rcarriage return stays inside its line\r\n",
      "Code page 437 \xCD\xBA\xFE and a tab\t and NUL \0 bytes\r\n"s,
      "ID001=Atreides,Tank,256,1234,64,Guard\r\n\x1A\r\n",
      NumberedLines(500, "\r\n"),
  };
  for (const std::string& bytes : files) {
    ScenarioDocument document;
    ASSERT_TRUE(LoadDocument(document, bytes).ok) << bytes.substr(0, 40);
    EXPECT_EQ(SaveDocument(document), bytes);
  }
}

TEST(DocumentLoadSave, LfAndMissingEndsAreWrittenBackWithCrLf) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    std::string saved;
  };
  const std::vector<Case> cases = {
      {"[UNITS]\nID001=Ordos,Quad,256,700,64,Guard\n\n",
       {"[UNITS]", "ID001=Ordos,Quad,256,700,64,Guard", ""},
       "[UNITS]\r\nID001=Ordos,Quad,256,700,64,Guard\r\n\r\n"},
      {"mixed\r\nends\nhere\r\n", {"mixed", "ends", "here"}, "mixed\r\nends\r\nhere\r\n"},
      {"no end on the last line", {"no end on the last line"}, "no end on the last line\r\n"},
      {"a\r\nlast\r", {"a", "last\r"}, "a\r\nlast\r\r\n"},
      {"\n", {""}, "\r\n"},
  };
  for (const Case& c : cases) {
    ScenarioDocument document;
    ASSERT_TRUE(LoadDocument(document, c.bytes).ok);
    EXPECT_EQ(LinesOf(document), c.lines) << c.bytes;
    EXPECT_EQ(SaveDocument(document), c.saved) << c.bytes;
  }
}

TEST(DocumentLoadSave, LoadsFromBytesOrLines) {
  // Both overloads must give the same lines, and lines given without ends are saved with CR LF.
  const std::string text = "[BASIC]\r\nLosePicture=LOSTVEHC.WSA\r\n";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  ScenarioDocument fromBytes;
  ASSERT_TRUE(LoadDocument(fromBytes, bytes).ok);
  ScenarioDocument fromLines;
  ASSERT_TRUE(
      LoadDocument(fromLines, std::vector<std::string>{"[BASIC]", "LosePicture=LOSTVEHC.WSA"}).ok);
  EXPECT_EQ(LinesOf(fromBytes), LinesOf(fromLines));
  EXPECT_EQ(SaveDocument(fromLines), text);
}

TEST(DocumentLoadSave, FiveHundredLinesLoadAndMoreAreRefusedLeavingTheDocument) {
  ScenarioDocument document;
  document.fileName = "SCENA001.INI";
  ASSERT_TRUE(LoadDocument(document, NumberedLines(500, "\r\n")).ok);
  EXPECT_EQ(document.lineCount, 500);
  EXPECT_EQ(document.Line(500), "Line500");

  // A one-line file replaces the 500 lines, so a refused load can be seen to keep it.
  ASSERT_TRUE(LoadDocument(document, "kept\r\n").ok);
  for (const std::string& tooLong : {NumberedLines(501, "\r\n"), NumberedLines(612, "\n")}) {
    const DocumentResult result = LoadDocument(document, tooLong);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("SCENA001.INI"), std::string::npos) << result.message;
    // The 612 LF lines take more bytes than the 501 CR LF lines (4788 against 4401), so the longer
    // input is expected to report 612.
    const std::string count = tooLong.size() > NumberedLines(501, "\r\n").size() ? "612" : "501";
    EXPECT_NE(result.message.find(count + " lines"), std::string::npos) << result.message;
    EXPECT_EQ(LinesOf(document), std::vector<std::string>{"kept"});
  }
}

TEST(DocumentLoadSave, AShorterFileLeavesNoTextAboveItsLastLine) {
  ScenarioDocument document;
  ASSERT_TRUE(LoadDocument(document, NumberedLines(500, "\r\n")).ok);
  document.lines[0] = "scratch";
  ASSERT_TRUE(LoadDocument(document, "one\r\ntwo\r\n").ok);
  EXPECT_EQ(document.lineCount, 2);
  for (int n = 3; n <= kMaxLines; ++n) ASSERT_EQ(document.Line(n), "") << n;
  EXPECT_EQ(SaveDocument(document), "one\r\ntwo\r\n");  // line 0 is never saved
}

}  // namespace
}  // namespace orvane
