// Where an editor shows itself: the --window option, VORN_WINDOW, and
// whether it has a terminal or a desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/backends/program_main.h"

namespace toolkit {
namespace {

TEST(ScreenChoiceTest, OptionVariableTerminalAndDesktop) {
  constexpr auto kT = ScreenChoice::kTerminal;
  constexpr auto kW = ScreenChoice::kWindow;
  struct Case {
    bool option;
    const char* variable;
    bool terminal, desktop;
    ScreenChoice expected;
  };
  const Case cases[] = {
      {false, nullptr, true, true, kT},  // the terminal stays the default
      {false, nullptr, true, false, kT},
      {false, nullptr, false, true, kW},   // started from the desktop
      {false, nullptr, false, false, kT},  // neither: the terminal's message
      {true, nullptr, true, true, kW},     // --window
      {true, nullptr, true, false, kW},    // asked for: tried, and reported when it fails
      {true, "0", true, true, kW},         // the option wins over the variable
      {false, "1", true, true, kW},
      {false, "yes", true, false, kW},
      {false, "0", false, true, kT},  // never a window
      {false, "", false, true, kW},   // empty is unset
      {false, "", true, true, kT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseScreen(c.option, c.variable, c.terminal, c.desktop), c.expected)
        << c.option << " " << (c.variable ? c.variable : "(unset)") << " " << c.terminal << " "
        << c.desktop;
  }
}

TEST(ScreenChoiceTest, WindowOptionLeavesTheOtherArguments) {
  struct Case {
    std::vector<std::string> arguments;
    bool found;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {{"orvane"}, false, {"orvane"}},
      {{"orvane", "--window"}, true, {"orvane"}},
      {{"orvane", "--window", "SCENA001.INI"}, true, {"orvane", "SCENA001.INI"}},
      {{"tavrik", "_SAVE001.DAT", "--window"}, true, {"tavrik", "_SAVE001.DAT"}},
      {{"orvane", "a", "--windows", "b"}, false, {"orvane", "a", "--windows", "b"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> storage = c.arguments;
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());
    EXPECT_EQ(TakeWindowOption(argc, argv.data()), c.found);
    std::vector<std::string> left(argv.begin(), argv.begin() + argc);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
  }
}

}  // namespace
}  // namespace toolkit
