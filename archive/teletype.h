// Where the archive tool's lines go, and the fixed layouts of those lines.
//
// The tool prints like a teletype: text runs on from where the last print
// stopped, and a line ends with a newline. Texts are code page 437 bytes;
// the sink decides how to show them (the terminal turns them into UTF-8,
// tests keep them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/pak_index.h"

namespace archive {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Text with '\n' ending lines; never any other control character from
  // the tool itself.
  virtual void Print(std::string_view text) = 0;
  // A message about a failure or a refusal, with its '\n'; the program's
  // sink sends it to standard error, others keep it with the rest.
  virtual void PrintError(std::string_view text) { Print(text); }
};

// Collects everything printed; for tests and benchmarks.
class StringSink : public OutputSink {
 public:
  void Print(std::string_view text) override { text_.append(text); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Prints through a sink and remembers whether a line is half written, so
// a message after a failure starts on a line of its own.
class Teletype {
 public:
  explicit Teletype(OutputSink& sink) : sink_(sink) {}
  void Print(std::string_view text);
  void Line(std::string_view text);
  // A message line through the sink's error channel, on a line of its own.
  void ErrorLine(std::string_view text);
  // Ends a half-written line; does nothing at the start of a line.
  void FinishLine();

 private:
  OutputSink& sink_;
  bool midLine_ = false;
  std::string line_;
};

// Sizes: "#,###,###", right-aligned in 9 columns.
std::string FormatSize(std::uint32_t bytes);

// "Viewing " or "Extracting ", the 12-character name, blanks up to column
// 27, the size in columns 28 to 36, then "  [ i / n ]".
std::string MemberLine(std::string_view verb, const PakMember& member, std::size_t number,
                       std::size_t count);

// The line before a member of more than 10,000 bytes is copied: the number
// of whole 10,000-byte pieces, the rest and the length, as counts in the
// print zones starting at columns 1, 15 and 29.
std::string BlockLine(std::uint32_t blocks, std::uint32_t rest, std::uint32_t length);

// "Adding [ i / n ]", blanks up to column 21, the 12-character name, two
// blanks and the size; the tool adds "   Added." once the file is copied.
std::string AddLineStart(std::size_t number, std::size_t count, std::string_view name12,
                         std::uint32_t size);

}  // namespace archive
