// VORN2EDB.CFG: the exact bytes written, reading back, and what a short,
// malformed, empty or missing file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenedit/editor_config.h"
#include "toolkit/files.h"

namespace orvane {
namespace {

// Builds a config from its five settings in file order, which keeps the cases compact.
EditorConfig Config(std::int16_t choam, std::int16_t units, std::int16_t credits,
                    std::string pattern, std::string command) {
  EditorConfig config;
  config.maxChoam = choam;
  config.maxUnits = units;
  config.maxCredits = credits;
  config.filePattern = std::move(pattern);
  config.editorCommand = std::move(command);
  return config;
}

TEST(EditorConfigFormat, DefaultsGiveTheFiveExactLines) {
  // Numbers that are not negative get a leading space, every number gets a trailing space, texts
  // stand bare, and every line ends in CRLF.
  EXPECT_EQ(FormatEditorConfig(EditorConfig{}), " 99 \r\n 99 \r\n-1 \r\nscen*.ini\r\nED\r\n");
}

TEST(EditorConfigFormat, TextsThatWouldNotReadBackAreQuoted) {
  // A comma in the pattern or a leading space in the command would change on reading, so those
  // texts are quoted; -32768 and 32767 cover the full int16 range.
  EXPECT_EQ(FormatEditorConfig(Config(0, -32768, 32767, "a,b", " ed")),
            " 0 \r\n-32768 \r\n 32767 \r\n\"a,b\"\r\n\" ed\"\r\n");
}

// Whatever is written reads back as the same settings, without a note.
TEST(EditorConfigFormat, EveryWrittenConfigReadsBackWhole) {
  const EditorConfig cases[] = {
      EditorConfig{},
      Config(-5, 0, 32767, "*.*", "EDIT"),
      Config(1, 2, 3, "scen*.ini", "nano -w"),
      Config(1, 2, 3, "x,y", "code --wait,now"),
      Config(1, 2, 3, "  lead", ""),
      Config(1, 2, 3, "", "ed \"my file\""),
  };
  for (const EditorConfig& config : cases) {
    std::string bytes = FormatEditorConfig(config);
    std::vector<std::string> lines;
    // Splits on CRLF; the empty piece after the final CRLF is never pushed, which leaves exactly
    // the five lines.
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    EditorConfigRead read = ParseEditorConfig(lines);
    EXPECT_EQ(read.config, config) << bytes;
    // An empty note means the read found nothing missing or unreadable.
    EXPECT_EQ(read.note, "") << bytes;
  }
}

TEST(EditorConfigParse, ValuesAreReadAsTheFileWritesThem) {
  struct Case {
    std::vector<std::string> lines;
    EditorConfig expected;
  };
  // Spaces around numbers are ignored, so ' 12 ' and '   7' read as 12 and 7.
  const Case cases[] = {
      {{" 12 ", "   7", "-300 ", "scena*.ini", "EDIT"}, Config(12, 7, -300, "scena*.ini", "EDIT")},
      // A text ends at the first comma unless it is quoted.
      {{"1", "2", "3", "  *.ini,junk", "\"vi,x\" tail"}, Config(1, 2, 3, "*.ini", "vi,x")},
      // A number ends at the first comma; an unclosed quote runs to the line end.
      {{" 5,9", "6", "7", "\"open", "ED"}, Config(5, 6, 7, "open", "ED")},
      // Lines past the fifth are ignored.
      {{"1", "2", "3", "p", "c", "extra"}, Config(1, 2, 3, "p", "c")},
  };
  for (const Case& c : cases) {
    EditorConfigRead read = ParseEditorConfig(c.lines);
    EXPECT_EQ(read.config, c.expected) << c.lines[0];
    EXPECT_EQ(read.note, "") << c.lines[0];
  }
}

TEST(EditorConfigParse, ShortOrMalformedFilesKeepDefaultsAndSaySoInOneLine) {
  struct Case {
    std::vector<std::string> lines;
    EditorConfig expected;
    std::string note;
  };
  // 40000 lies past the int16 range and 'many' is not a number, so both keep their defaults and
  // are named in file order; an empty line or 1.5 is unreadable too.
  const Case cases[] = {
      {{" 10 ", " 20 "},
       Config(10, 20, -1, "scen*.ini", "ED"),
       "VORN2EDB.CFG: 3 of 5 values missing; defaults kept for those"},
      {{"many", " 20 ", "40000", "*.ini", "EDIT"},
       Config(99, 20, -1, "*.ini", "EDIT"),
       "VORN2EDB.CFG: unreadable MaxChoam, MaxCredits; defaults kept for those"},
      {{"", "1.5"},
       Config(99, 99, -1, "scen*.ini", "ED"),
       "VORN2EDB.CFG: unreadable MaxChoam, MaxUnits; 3 of 5 values missing; defaults kept for "
       "those"},
  };
  for (const Case& c : cases) {
    EditorConfigRead read = ParseEditorConfig(c.lines);
    EXPECT_EQ(read.config, c.expected);
    EXPECT_EQ(read.note, c.note);
    // The note stays on one line, however many parts it has.
    EXPECT_EQ(read.note.find('\n'), std::string::npos);
  }
}

class EditorConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orvane_cfg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing the folder first clears leftovers from an earlier run with the same seed and name.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path File() const { return dir_ / "VORN2EDB.CFG"; }
  void WriteRaw(const std::string& bytes) const {
    std::ofstream(File(), std::ios::binary) << bytes;
  }
  std::filesystem::path dir_;
};

TEST_F(EditorConfigFile, MissingFileGivesDefaultsAndCreatesNothing) {
  // The FileSystem is rooted at the test folder, so ReadEditorConfig looks for VORN2EDB.CFG there.
  toolkit::FileSystem files(dir_);
  EditorConfigRead read = ReadEditorConfig(files);
  EXPECT_EQ(read.config, EditorConfig{});
  EXPECT_EQ(read.note, "");
  // Reading writes nothing: a missing file stays missing.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(EditorConfigFile, EmptyFileGivesDefaultsAndIsRemoved) {
  WriteRaw("");
  toolkit::FileSystem files(dir_);
  EditorConfigRead read = ReadEditorConfig(files);
  EXPECT_EQ(read.config, EditorConfig{});
  EXPECT_EQ(read.note, "");
  // An empty file is deleted on reading, leaving the defaults and no note.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(EditorConfigFile, WrittenFileHasTheExactBytesAndReadsBack) {
  toolkit::FileSystem files(dir_);
  EditorConfig config = Config(50, -2, 1000, "sceno*.ini", "EDIT /R");
  WriteEditorConfig(files, config);
  std::ifstream in(File(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, " 50 \r\n-2 \r\n 1000 \r\nsceno*.ini\r\nEDIT /R\r\n");
  // Reading the written file gives back the same config.
  EXPECT_EQ(ReadEditorConfig(files).config, config);
}

TEST_F(EditorConfigFile, UnreadableFileGivesDefaultsAndSaysWhy) {
  // A directory named VORN2EDB.CFG exists but cannot be read as a file, which sends the read down
  // its failure path.
  std::filesystem::create_directories(File());  // a folder of that name
  toolkit::FileSystem files(dir_);
  EditorConfigRead read = ReadEditorConfig(files);
  EXPECT_EQ(read.config, EditorConfig{});
  // rfind at position 0 tests that the note starts with the file name.
  EXPECT_EQ(read.note.rfind("VORN2EDB.CFG: ", 0), 0u) << read.note;
  EXPECT_NE(read.note.find("; defaults used"), std::string::npos) << read.note;
}

TEST_F(EditorConfigFile, LfOnlyFileReadsTheSame) {
  // Lines ending in LF alone parse exactly as CRLF lines do.
  WriteRaw(" 1 \n 2 \n 3 \n*.ini\nEDIT\n");
  toolkit::FileSystem files(dir_);
  EXPECT_EQ(ReadEditorConfig(files).config, Config(1, 2, 3, "*.ini", "EDIT"));
}

}  // namespace
}  // namespace orvane
