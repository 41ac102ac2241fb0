// The map view as a picture: the export's command line, its failures, and
// the picture of a sample scenario against the checked-in golden PNG
// (VORN_UPDATE_GOLDEN=1 in the environment rewrites the golden file after a
// deliberate change of the drawing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenedit/map/map_picture.h"
#include "scenedit/map_png_command.h"
#include "tests/archive/pak_test_support.h"
#include "tests/toolkit/temp_folder.h"
#include "toolkit/png_image.h"

// The sample tool's own generator, without its main.
#define SAMPLE_SCENARIOS_NO_MAIN
#include "tools/sample_scenarios.cpp"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// The one sample scenario that every golden-picture test draws.
constexpr const char* kGoldenSample = "SCENA004.INI";

std::string GoldenPath() {
  // VORN_TEST_DATA is a macro naming the test data folder, so the golden file's place is fixed
  // when the tests are built.
  return std::string(VORN_TEST_DATA) + "/map_view_scena004.png";
}

// Looks the sample up by exact name among the generator's files. When it is not found, the test
// gets a non-fatal failure and an empty string, so the following load or comparison fails as well
// instead of stopping the run here.
std::string SampleBytes(const std::string& name) {
  for (const SampleFile& file : SampleScenarioFiles()) {
    if (file.name == name) return file.bytes;
  }
  ADD_FAILURE() << "no sample " << name;
  return {};
}

using TempDir = toolkit::testing::TempFolder;

// Where two pictures differ, for a readable failure.
std::string Difference(const toolkit::Picture& actual, const toolkit::Picture& expected) {
  // Sizes are compared first, so the pixel loop below only ever reads coordinates valid in both
  // pictures.
  if (actual.width != expected.width || actual.height != expected.height) {
    return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
           " instead of " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
  }
  // Every differing pixel is counted, but only the first one in row order, y outer and x inner, is
  // described. A 3-pixel difference starting at (5, 0) reads "3 pixels differ, first (5, 0) is
  // ...".
  int count = 0;
  std::string first;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.At(x, y) == expected.At(x, y)) continue;
      if (count++ == 0) {
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                std::to_string(actual.At(x, y)) + " instead of " +
                std::to_string(expected.At(x, y));
      }
    }
  }
  return std::to_string(count) + " pixels differ, first " + first;
}

toolkit::Picture Golden() {
  const toolkit::DecodedPng golden = toolkit::ReadPng(GoldenPath());
  // A golden file that cannot be read is reported and replaced by an empty Picture, so the
  // comparisons fail with a message rather than dereferencing nothing.
  EXPECT_TRUE(golden.picture) << golden.error;
  return golden.picture.value_or(toolkit::Picture{});
}

TEST(MapPngGolden, SampleMapViewEqualsTheCheckedInPicture) {
  ScenarioDocument document;
  document.fileName = kGoldenSample;
  ASSERT_TRUE(LoadDocument(document, SampleBytes(kGoldenSample)));
  const MapPicture view = ComposeMapView(document);
  ASSERT_TRUE(view.picture) << view.error;
  // Only the exact value "1" rewrites the golden file, and that happens before it is read back, so
  // the equality check then passes by construction. The spot checks below are what still guard a
  // regenerated file.
  const char* update = std::getenv("VORN_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1")
    toolkit::WritePng(GoldenPath(), *view.picture);
  const toolkit::Picture golden = Golden();
  EXPECT_TRUE(*view.picture == golden) << Difference(*view.picture, golden);
  // Spot checks that do not depend on the golden file: the cursor's cross
  // on cell 1, the white bars, the panel's text in white.
  EXPECT_EQ(view.picture->At(0, 0), 12);
  EXPECT_EQ(view.picture->At(3, 3), 12);
  EXPECT_EQ(view.picture->At(452, 100), 15);
  EXPECT_EQ(view.picture->At(100, 452), 15);
  // Counts pixels of value 15 across x 464 to 639 in the top 16 rows, the panel's first text row.
  // More than 50 means text was drawn there.
  int lit = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 464; x < 640; ++x) lit += view.picture->At(x, y) == 15;
  }
  EXPECT_GT(lit, 50) << "no text in panel row 1";
}

TEST(MapPngGolden, ExportWritesTheGoldenPictureAtEveryScale) {
  TempDir dir;
  const std::string scenario = dir.Write(kGoldenSample, SampleBytes(kGoldenSample)).string();
  const toolkit::Picture golden = Golden();
  // Each scale must succeed with exit code 0 and nothing written to the error stream, and must
  // match the golden picture put through ScalePicture at that scale.
  for (int scale : {1, 2, 4}) {
    SCOPED_TRACE(scale);
    const std::string output = (dir.Path() / ("map" + std::to_string(scale) + ".png")).string();
    std::ostringstream errors;
    ASSERT_EQ(ExportMapPng({output, {scenario}, scale}, errors), 0) << errors.str();
    EXPECT_EQ(errors.str(), "");
    const toolkit::DecodedPng written = toolkit::ReadPng(output);
    ASSERT_TRUE(written.picture) << written.error;
    EXPECT_TRUE(*written.picture == toolkit::ScalePicture(golden, scale));
  }
}

TEST(MapPngCommand, ArgumentsAreReadInAnyOrder) {
  struct Case {
    std::vector<std::string> arguments;
    bool wanted;
    std::string output;
    std::vector<std::string> sources;
    int scale;
    std::string error;
  };
  // Options may come before or after the scenario, as "--opt value" or as "--opt=value". The scale
  // defaults to 1 and must be a whole token from 1 to 4, so "2x" fails. A --scale with no
  // --map-png still counts as wanted, so that its error is reported.
  const Case cases[] = {
      {{"SCENA001.INI"}, false, "", {"SCENA001.INI"}, 1, ""},
      {{}, false, "", {}, 1, ""},
      {{"--map-png", "out.png", "a.ini"}, true, "out.png", {"a.ini"}, 1, ""},
      {{"a.ini", "--scale", "3", "--map-png", "out.png"}, true, "out.png", {"a.ini"}, 3, ""},
      {{"--map-png=out.png", "--scale=4", "a.ini"}, true, "out.png", {"a.ini"}, 4, ""},
      {{"--map-png", "out.png", "--scale", "5", "a.ini"},
       true,
       "",
       {},
       0,
       "--scale takes a whole number from 1 to 4"},
      {{"--map-png", "out.png", "--scale", "0", "a.ini"},
       true,
       "",
       {},
       0,
       "--scale takes a whole number from 1 to 4"},
      {{"--map-png", "out.png", "--scale", "2x", "a.ini"},
       true,
       "",
       {},
       0,
       "--scale takes a whole number from 1 to 4"},
      {{"--map-png", "out.png", "a.ini", "--scale"}, true, "", {}, 0, "--scale needs a value"},
      {{"--map-png"}, true, "", {}, 0, "--map-png needs a value"},
      {{"--map-png", "out.png"}, true, "", {}, 0, "--map-png needs exactly one scenario file"},
      {{"--map-png", "out.png", "a.ini", "b.ini"},
       true,
       "",
       {},
       0,
       "--map-png needs exactly one scenario file"},
      {{"--map-png=", "a.ini"}, true, "", {}, 0, "--map-png needs the name of the PNG to write"},
      {{"--scale", "2", "a.ini"}, true, "", {}, 0, "--scale goes with --map-png"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += a + " ";
    // The joined arguments label any failure with the command line that caused it.
    SCOPED_TRACE(line);
    const MapPngArguments parsed = ParseMapPngArguments(c.arguments);
    EXPECT_EQ(parsed.wanted, c.wanted);
    EXPECT_EQ(parsed.error, c.error);
    // Output, sources and scale are only compared for a parse that succeeded; after an error their
    // values are not checked.
    if (c.wanted && c.error.empty()) {
      EXPECT_EQ(parsed.request.output, c.output);
      EXPECT_EQ(parsed.request.sources, c.sources);
      EXPECT_EQ(parsed.request.scale, c.scale);
    }
  }
}

TEST(MapPngCommand, WithTerrainGoesWithTheExport) {
  const MapPngArguments parsed =
      ParseMapPngArguments({"--with-terrain", "--map-png", "out.png", "a.ini"});
  EXPECT_TRUE(parsed.wanted);
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.request.withTerrain);
  // withTerrain is off unless asked for, and asking for it without --map-png is an error.
  EXPECT_FALSE(ParseMapPngArguments({"--map-png", "out.png", "a.ini"}).request.withTerrain);
  EXPECT_EQ(ParseMapPngArguments({"--with-terrain", "a.ini"}).error,
            "--with-terrain goes with --map-png");
}

TEST(MapPngCommand, WithTerrainTheFreeCellsShowTheLandscape) {
  TempDir dir;
  const std::string scenario = dir.Write(kGoldenSample, SampleBytes(kGoldenSample)).string();
  const std::string output = (dir.Path() / "terrain.png").string();
  std::ostringstream errors;
  MapPngRequest request{output, {scenario}, 1};
  request.withTerrain = true;
  ASSERT_EQ(ExportMapPng(request, errors), 0) << errors.str();
  const toolkit::DecodedPng written = toolkit::ReadPng(output);
  ASSERT_TRUE(written.picture) << written.error;
  // The terrain picture must differ from the plain golden one.
  EXPECT_FALSE(*written.picture == Golden());
  // Where the plain view has the grey outline of an empty cell, the terrain
  // view has no grey grid at all; sand (brown) covers much of the map.
  const toolkit::Picture& picture = *written.picture;
  int brown = 0;
  for (int y = 0; y < 448; ++y) {
    for (int x = 0; x < 448; ++x) {
      if (picture.At(x, y) == 6) ++brown;
    }
  }
  // 448 * 448 / 8 = 25088, an eighth of the 200704 pixels in the map area, must be brown.
  EXPECT_GT(brown, 448 * 448 / 8);
}

TEST(MapPngGolden, AScenarioInsideAnArchiveDrawsTheSamePicture) {
  TempDir dir;
  const std::string bytes = SampleBytes(kGoldenSample);
  // The archive holds a second, unrelated member, so the scenario has to be picked out by name.
  const archive_test::Bytes pak = archive_test::BuildArchive(
      {{"README.TXT", archive_test::BytesOf("notes")},
       {kGoldenSample, archive_test::Bytes(bytes.begin(), bytes.end())}});
  const std::string archive =
      dir.Write("SCENARIO.PAK", std::string(pak.begin(), pak.end())).string();
  const std::string output = (dir.Path() / "member.png").string();
  const MapPngArguments parsed =
      ParseMapPngArguments({"--map-png", output, archive, "scena004.ini"});
  ASSERT_EQ(parsed.error, "");
  std::ostringstream errors;
  ASSERT_EQ(ExportMapPng(parsed.request, errors), 0) << errors.str();
  const toolkit::DecodedPng decoded = toolkit::ReadPng(output);
  ASSERT_TRUE(decoded.picture) << decoded.error;
  const toolkit::Picture golden = Golden();
  EXPECT_TRUE(*decoded.picture == golden) << Difference(*decoded.picture, golden);

  // An archive given with no member name is a parse error that names the archive.
  EXPECT_EQ(ParseMapPngArguments({"--map-png", output, archive}).error,
            archive + " needs the name of a member after it");
  std::ostringstream missing;
  // A member that is absent gives exit code 1, a one-line message prefixed "orvane: ", and no
  // output file.
  EXPECT_EQ(ExportMapPng({output + "2", {archive, "SCENA009.INI"}, 1}, missing), 1);
  EXPECT_EQ(missing.str(), "orvane: SCENA009.INI is not in " + archive + "\n");
  EXPECT_FALSE(fs::exists(output + "2"));
}

TEST(MapPngCommand, FailuresSayWhyAndWriteNothing) {
  TempDir dir;
  const std::string good = dir.Write("GOOD.INI", SampleBytes(kGoldenSample)).string();
  const std::string strange =
      dir.Write("ODD.INI", "[Atreides]\r\nCredits=1\r\nnonsense here\r\n").string();
  std::string tooLong;
  // 600 comment lines, each ending in CRLF, for the "too many lines" case below.
  for (int i = 0; i < 600; ++i) tooLong += "; line\r\n";
  const std::string longFile = dir.Write("LONG.INI", tooLong).string();
  const std::string png = (dir.Path() / "out.png").string();
  struct Case {
    const char* name;
    std::string output;
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {"missing scenario", png, (dir.Path() / "NONE.INI").string(),
       "cannot read " + (dir.Path() / "NONE.INI").string() + ": File not found"},
      {"folder as output", dir.Path().string(), good, "cannot write " + dir.Path().string() + ": "},
      {"missing folder", (dir.Path() / "no" / "out.png").string(), good, "Path not found"},
      {"strange house section", png, strange, "that ALSO was strange"},
      {"too many lines", png, longFile, "LONG.INI"},
  };
  // Each failure must give exit code 1, an error text that contains the case's message, and no
  // out.png. The file check runs for every case, even those whose output was a different path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream errors;
    EXPECT_EQ(ExportMapPng({c.output, {c.source}, 1}, errors), 1);
    EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
    EXPECT_FALSE(fs::exists(png));
  }
}

}  // namespace
}  // namespace orvane
