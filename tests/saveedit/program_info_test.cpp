/*
 * Checks the command-line front of the tavrik program and the note it gives for a named save that
 * is not there. ExpectFront runs TavrikProgramInfo over argument lists and compares the exit code,
 * the output, the error text and the save name passed on. The second test covers
 * MissingSaveFileNote against a temporary folder that holds one save.
 */
#include "saveedit/program_info.h"

#include <gtest/gtest.h>

#include "tests/toolkit/option_front.h"
#include "tests/toolkit/temp_folder.h"

namespace tavrik {
namespace {

TEST(TavrikOptionsTest, FrontAnswersBeforeTheScreen) {
  // Each row gives the arguments, the exit code or none when the program goes on to its screen,
  // the expected output, the error text and the save name passed on. The "--" row shows how a name
  // starting with '-' gets through as a file.
  toolkit::testing::ExpectFront(
      TavrikProgramInfo(),
      {
          {{"--help"}, 0, "Usage: tavrik [OPTION]... [SAVE FILE]\n", "", ""},
          {{"--version"}, 0, "tavrik (Vorn ][ modding tools) ", "", ""},
          {{"--frob"}, 2, "", "tavrik: unknown option '--frob' (try 'tavrik --help')", ""},
          {{"-h"}, 2, "", "tavrik: unknown option '-h'", ""},
          {{"--", "-save.dat"}, std::nullopt, "", "", "-save.dat"},
          {{"_save1.dat"}, std::nullopt, "", "", "_save1.dat"},
          {{}, std::nullopt, "", "", ""},  // the file picker
      });
}

TEST(TavrikOptionsTest, MissingSaveFileIsNamed) {
  toolkit::testing::TempFolder folder;
  folder.Write("_SAVE1.DAT", "x");
  const toolkit::FileSystem files(folder.Path());
  struct Case {
    const char* name;
    std::optional<std::string> note;
  };
  // Blank names give no note, and so do surrounding spaces and a different letter case of an
  // existing file. A missing name is reported without its spaces trimmed away, prefixed by the
  // program name.
  const Case cases[] = {
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"_SAVE1.DAT", std::nullopt},
      {"_save1.dat", std::nullopt},  // found whatever its case
      {" _save1.dat ", std::nullopt},
      {"_nofile.dat", "tavrik: _nofile.dat: no such file"},
      {"-odd.dat", "tavrik: -odd.dat: no such file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissingSaveFileNote(files, c.name), c.note) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace tavrik
