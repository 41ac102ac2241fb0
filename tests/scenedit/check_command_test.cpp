// orvane --terrain and --check over files: what they print and their exit
// statuses.
#include "scenedit/check_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/archive/pak_test_support.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under the system temp directory, named by the random seed and the
// test name, and deletes it afterwards.
class CheckCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("orvane-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Writes each line with a CRLF ending in binary mode, so no newline translation changes the
  // bytes.
  void Write(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream file(folder_ / name, std::ios::binary);
    for (const std::string& line : lines) file << line << "\r\n";
  }

  // Clears both streams so each call is judged on its own output; a nullopt from RunScenarioTool,
  // meaning the arguments were not for this tool, becomes -1.
  int Run(const std::vector<std::string>& arguments) {
    out_.str("");
    err_.str("");
    const std::optional<int> status =
        RunScenarioTool(arguments, toolkit::FileSystem(folder_), out_, err_);
    return status.value_or(-1);
  }

  fs::path folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

const std::vector<std::string> kClean = {"[BASIC]",
                                         "MapScale=1",
                                         "[MAP]",
                                         "Seed=353",
                                         "Bloom=1379",
                                         "[UNITS]",
                                         "ID001=Atreides,Tank,256,1300,64,Guard",
                                         "[STRUCTURES]",
                                         "ID001=Atreides,Windtrap,256,1628"};

TEST_F(CheckCommandTest, TerrainPrintsTheClassGridWithBlooms) {
  Write("scena001.ini", kClean);
  // The file was written as scena001.ini and is asked for as SCENA001.INI, so the lookup ignores
  // case.
  ASSERT_EQ(Run({"--terrain", "SCENA001.INI"}), 0) << err_.str();
  std::vector<std::string> rows;
  std::istringstream lines(out_.str());
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  // The output is a 64 by 64 grid, one character per cell and one line per row.
  ASSERT_EQ(rows.size(), 64u);
  for (const std::string& row : rows) EXPECT_EQ(row.size(), 64u);
  // Row 20 of seed 353; cell 1379 (row 21, column 35) is the bloom.
  EXPECT_EQ(rows[20], "SSSSSSSSSxxxxxxxSSSSSSSSSSSSSSSSSSkRRRkSSSSSkkkRkxXXxSSSSSSSSSSS");
  // 1379 = 21 * 64 + 35, so cell 1379 is row 21, column 35, where the bloom letter replaces the
  // class.
  EXPECT_EQ(rows[21][35], 'B');
  EXPECT_EQ(err_.str(), "");
}

TEST_F(CheckCommandTest, TerrainStatuses) {
  Write("noseed.ini", {"[MAP]", "Field=100"});
  // A file without Seed= has no terrain: status 1, with the message written to err_ only.
  EXPECT_EQ(Run({"--terrain", "noseed.ini"}), 1);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "orvane: noseed.ini: no terrain (no Seed= in [MAP])\n");
  // Status 2 comes from a missing file and from anything other than exactly one file name.
  EXPECT_EQ(Run({"--terrain", "missing.ini"}), 2);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "orvane: missing.ini: File not found\n");
  EXPECT_EQ(Run({"--terrain"}), 2);
  EXPECT_EQ(Run({"--terrain", "a.ini", "b.ini"}), 2);
}

TEST_F(CheckCommandTest, CheckStatusesAndOutput) {
  Write("clean.ini", kClean);
  std::vector<std::string> faulty = kClean;
  faulty[6] = "ID001=Atreides,Devistator,256,1300,64,Guard";
  Write("faulty.ini", faulty);

  // A clean file prints a single no-findings line and gives status 0.
  EXPECT_EQ(Run({"--check", "clean.ini"}), 0);
  EXPECT_EQ(out_.str(), "clean.ini: no findings\n");

  // A warning in any file raises the status to 1, and each file is reported in argument order, its
  // findings first and then its summary.
  EXPECT_EQ(Run({"--check", "clean.ini", "faulty.ini"}), 1);
  EXPECT_EQ(out_.str(),
            "clean.ini: no findings\n"
            "faulty.ini:7: warning: the game does not know the unit \"Devistator\" (did you mean "
            "\"Devastator\"?)\n"
            "faulty.ini: 1 warning, 0 notices\n");

  // A missing file gives status 2 even alongside warnings, and checking goes on with the files
  // after it.
  EXPECT_EQ(Run({"--check", "faulty.ini", "gone.ini", "clean.ini"}), 2);
  EXPECT_EQ(err_.str(), "orvane: gone.ini: File not found\n");
  EXPECT_NE(out_.str().find("clean.ini: no findings"), std::string::npos);

  EXPECT_EQ(Run({"--check"}), 2);
}

TEST_F(CheckCommandTest, MembersOfAnArchiveAreCheckedAndTheirTerrainPrinted) {
  Write("clean.ini", kClean);
  std::vector<std::string> faulty = kClean;
  faulty[6] = "ID001=Atreides,Devistator,256,1300,64,Guard";
  // Turns lines into CRLF-terminated bytes, the same layout Write gives a file.
  const auto bytesOf = [](const std::vector<std::string>& lines) {
    archive_test::Bytes bytes;
    for (const std::string& line : lines) {
      bytes.insert(bytes.end(), line.begin(), line.end());
      bytes.insert(bytes.end(), {'\r', '\n'});
    }
    return bytes;
  };
  const archive_test::Bytes pak = archive_test::BuildArchive(
      {{"SCENA001.INI", bytesOf(kClean)}, {"SCENA002.INI", bytesOf(faulty)}});
  std::ofstream(folder_ / "SCENARIO.PAK", std::ios::binary)
      .write(reinterpret_cast<const char*>(pak.data()), static_cast<std::streamsize>(pak.size()));

  // scenario.pak takes the next argument as its member, found regardless of case; its findings
  // carry both names as typed, and clean.ini is then checked on its own.
  EXPECT_EQ(Run({"--check", "scenario.pak", "scena002.ini", "clean.ini"}), 1);
  EXPECT_EQ(out_.str(),
            "scenario.pak:scena002.ini:7: warning: the game does not know the unit "
            "\"Devistator\" (did you mean \"Devastator\"?)\n"
            "scenario.pak:scena002.ini: 1 warning, 0 notices\n"
            "clean.ini: no findings\n");

  ASSERT_EQ(Run({"--terrain", "SCENARIO.PAK", "SCENA001.INI"}), 0) << err_.str();
  const std::string fromArchive = out_.str();
  ASSERT_EQ(Run({"--terrain", "clean.ini"}), 0);
  // The member holds the same bytes as clean.ini, so both terrains must print identically.
  EXPECT_EQ(fromArchive, out_.str());

  // An archive with no following argument, a member the archive lacks, or a missing archive each
  // give status 2.
  EXPECT_EQ(Run({"--check", "SCENARIO.PAK"}), 2);
  EXPECT_EQ(err_.str(), "orvane: SCENARIO.PAK needs the name of a member after it\n");
  EXPECT_EQ(Run({"--check", "SCENARIO.PAK", "SCENA009.INI"}), 2);
  EXPECT_EQ(err_.str(), "orvane: SCENA009.INI is not in SCENARIO.PAK\n");
  EXPECT_EQ(Run({"--terrain", "GONE.PAK", "SCENA001.INI"}), 2);
  EXPECT_EQ(err_.str(), "orvane: GONE.PAK: File not found\n");
}

TEST_F(CheckCommandTest, OtherArgumentsAreTheEditors) {
  // No arguments, or a lone file name, are not tool commands: RunScenarioTool returns nullopt,
  // seen here as -1.
  EXPECT_EQ(Run({}), -1);
  EXPECT_EQ(Run({"scena001.ini"}), -1);
}

}  // namespace
}  // namespace orvane
