#include "scenedit/program_info.h"

#include <gtest/gtest.h>

#include "tests/toolkit/option_front.h"

namespace orvane {
namespace {

TEST(OrvaneOptionsTest, FrontAnswersBeforeTheScreen) {
  toolkit::testing::ExpectFront(
      OrvaneProgramInfo(),
      {
          {{"--help"}, 0, "Usage: orvane [OPTION]... [SCENARIO FILE]\n", "", ""},
          {{"--version"}, 0, "orvane (Vorn ][ modding tools) ", "", ""},
          {{"--frob"}, 2, "", "orvane: unknown option '--frob' (try 'orvane --help')", ""},
          {{"-x", "scen1.ini"}, 2, "", "orvane: unknown option '-x'", ""},
          {{"--", "-scen.ini"}, std::nullopt, "", "", "-scen.ini"},
          {{"scena001.ini"}, std::nullopt, "", "", "scena001.ini"},
          {{}, std::nullopt, "", "", ""},  // the file picker
      });
}

}  // namespace
}  // namespace orvane
