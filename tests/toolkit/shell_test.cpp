/*
 * Tests ShellQuote: a word is wrapped in single quotes, and each embedded single quote becomes a
 * closing quote, an escaped quote and a reopening quote. The output is then run through the shell
 * with popen, and each tricky text must come back byte for byte.
 */
#include "toolkit/shell.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace toolkit {
namespace {

TEST(ShellQuoteTest, SingleQuotesWithEmbeddedQuotesEscaped) {
  EXPECT_EQ(ShellQuote("SCENA001.INI"), "'SCENA001.INI'");
  EXPECT_EQ(ShellQuote(""), "''");
  // 'it' then \' then 's' is read by the shell as the single word it's.
  EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
}

// The real test: the shell hands the word back exactly, whatever it holds.
TEST(ShellQuoteTest, TheShellReadsBackExactlyTheText) {
  const std::string texts[] = {
      "plain.ini", "two words.ini", "it's",      "''", "$(echo bad)", "`echo bad`",   "a;b|c&d>e<f",
      "*.*",       "back\\slash",   "new\nline", "-n", "\"double\"",  "\xC9\xCD\xBB",
  };
  for (const std::string& text : texts) {
    // printf '%s' prints the argument exactly as given, without interpreting backslashes or -n and
    // without adding a newline, so any difference comes from the quoting.
    std::string command = "printf '%s' " + ShellQuote(text);
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    EXPECT_EQ(out, text) << command;
  }
}

}  // namespace
}  // namespace toolkit
