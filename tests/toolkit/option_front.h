// Runs a program's option front as main() does, on a list of arguments,
// and keeps what it printed: the per-program option tables use it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/options.h"

namespace toolkit::testing {

struct FrontRun {
  std::optional<int> status;  // nullopt: the program goes on to run
  std::string out;
  std::string err;
  ParsedOptions parsed;
};

inline FrontRun RunFront(const ProgramInfo& program, const std::vector<std::string>& arguments) {
  FrontRun run;
  run.parsed = ParseOptions(program, arguments);
  std::ostringstream out;
  std::ostringstream err;
  run.status = AnswerOptions(program, run.parsed, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// One row of a program's table: the arguments, the status main() returns
// at the front (nullopt: it runs), a text standard output must hold, a
// text standard error must hold ("" for "nothing at all"), and the
// operand tail the program then gets.
struct FrontCase {
  std::vector<std::string> arguments;
  std::optional<int> status;
  std::string outHas;
  std::string errHas;
  std::string tail;
};

inline std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments) text += "[" + a + "]";
  return text;
}

// Checks every row; a hint on standard error must be one line.
inline void ExpectFront(const ProgramInfo& program, const std::vector<FrontCase>& cases) {
  for (const FrontCase& c : cases) {
    const FrontRun run = RunFront(program, c.arguments);
    const std::string label = std::string(program.name) + " " + Joined(c.arguments);
    EXPECT_EQ(run.status, c.status) << label;
    if (c.outHas.empty()) {
      EXPECT_EQ(run.out, "") << label;
    } else {
      EXPECT_NE(run.out.find(c.outHas), std::string::npos) << label << "\n" << run.out;
    }
    if (c.errHas.empty()) {
      EXPECT_EQ(run.err, "") << label;
    } else {
      EXPECT_NE(run.err.find(c.errHas), std::string::npos) << label << "\n" << run.err;
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << label << "\n" << run.err;
    }
    if (!c.status) {
      EXPECT_EQ(run.parsed.OperandTail(), c.tail) << label;
    }
  }
}

}  // namespace toolkit::testing
