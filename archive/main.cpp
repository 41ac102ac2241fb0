// brannic: lists, extracts and creates PAK archives from the command line.
//
// On a terminal it prints bright white on blue on a cleared screen, like
// the PC it was made for, and gives the terminal its own colours back when
// it ends, also when it is interrupted. Into a file or a pipe it prints the
// same lines with no control sequences. Code page 437 bytes (and control
// characters in member names) are shown as their UTF-8 glyphs, so an
// archive can never send control sequences to the terminal. Messages
// (failures, refusals, the usage text) go to standard error, the listing
// to standard output.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "archive/brannic.h"
#include "archive/program_info.h"
#include "toolkit/cp437.h"
#include "toolkit/files.h"

namespace {

constexpr char kStartColours[] = "\x1b[0;97;44m\x1b[2J\x1b[H";  // 15 on 1, cleared
constexpr char kResetColours[] = "\x1b[0m";

void WriteRaw(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

extern "C" void RestoreColoursAndDie(int signalNumber) {
  WriteRaw(kResetColours, sizeof kResetColours - 1);
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

class StdoutSink : public archive::OutputSink {
 public:
  explicit StdoutSink(bool terminal) : terminal_(terminal) {}
  void Print(std::string_view text) override { Write(text, stdout); }
  void PrintError(std::string_view text) override {
    std::fflush(stdout);  // the lines before it come first
    Write(text, stderr);
  }

 private:
  void Write(std::string_view text, std::FILE* stream) {
    // Lines of printable ASCII (most of them) go out as they are.
    if (IsPlainLines(text)) {
      std::fwrite(text.data(), 1, text.size(), stream);
      if (terminal_) std::fflush(stream);
      return;
    }
    std::string shown;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::string_view piece =
          text.substr(start, end == std::string_view::npos ? end : end - start);
      shown += toolkit::Cp437ToUtf8(piece);
      if (end == std::string_view::npos) break;
      shown.push_back('\n');
      start = end + 1;
    }
    std::fwrite(shown.data(), 1, shown.size(), stream);
    if (terminal_) std::fflush(stream);
  }

  // Printable ASCII and line ends only.
  static bool IsPlainLines(std::string_view text) {
    for (const char c : text) {
      const auto code = static_cast<unsigned char>(c);
      if ((code < 0x20 || code > 0x7E) && c != '\n') return false;
    }
    return true;
  }

  bool terminal_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const toolkit::ProgramInfo& program = archive::BrannicProgramInfo();
  toolkit::ParsedOptions options = toolkit::ParseOptions(program, argc, argv);
  const std::string tail = archive::CommandTailFromOptions(options);
  if (auto status = toolkit::AnswerOptions(program, options, std::cout, std::cerr)) return *status;

  const bool terminal = isatty(STDOUT_FILENO) != 0;
  if (terminal) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      std::signal(signalNumber, RestoreColoursAndDie);
    }
    WriteRaw(kStartColours, sizeof kStartColours - 1);
  }
  StdoutSink sink(terminal);
  int status = 1;
  try {
    const toolkit::FileSystem files;
    status = archive::RunBrannic(tail, files, sink);
  } catch (const std::exception& error) {
    // Only the file services' own set-up can fail outside RunBrannic.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\nHit any key to return to system\n", error.what());
    status = 1;
  }
  std::fflush(stdout);
  if (terminal) WriteRaw(kResetColours, sizeof kResetColours - 1);
  return status;
}
