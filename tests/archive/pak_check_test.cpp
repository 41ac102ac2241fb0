/*
 * Checks that FindMember looks up a name in an index read from a built archive, ignoring letter
 * case, and that a shorter or longer name, an empty one or a wildcard finds no member.
 */
#include "archive/pak_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/archive/pak_test_support.h"

namespace {

using archive_test::Bytes;
using archive_test::BytesOf;

TEST(FindMember, TakesTheFirstMemberOfTheNameInAnyCase) {
  const Bytes pak = archive_test::BuildArchive(
      {{"A.INI", BytesOf("1")}, {"SCENA001.INI", BytesOf("22")}, {"scena001.ini", BytesOf("333")}});
  const archive::PakIndex index = archive::ReadPakIndex(pak, pak.size());
  struct Case {
    std::string name;
    std::optional<std::size_t> found;
  };
  // Positions count from 0, and the first member of a name wins: Scena001.Ini gives 1, never the
  // lower-case twin at 2.
  const std::vector<Case> cases = {
      {"a.ini", 0},         {"SCENA001.INI", 1},   {"Scena001.Ini", 1},
      {"SCENA001.IN", {}},  {"SCENA001.INIX", {}}, {"", {}},
      {"SCENA00?.INI", {}},  // names, not patterns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(archive::FindMember(index, c.name), c.found);
  }
}

}  // namespace
