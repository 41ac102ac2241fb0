// The archive tool run in-process on a temporary folder of its own: the
// fixture of the command tests, with whole output lines and host files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "archive/brannic.h"
#include "tests/archive/pak_test_support.h"
#include "toolkit/files.h"

namespace archive_test {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Holds what one in-process run gave: the tool's exit status and its output split into lines
// without their newline characters.
struct RunResult {
  int status = 0;
  Lines lines;
};

class BrannicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two random numbers go into the root's name, so separate runs, or folders left by a killed
    // run, do not share a root. WORK sits under the root so that tests can also place folders
    // beside it.
    std::random_device random;
    root_ = fs::temp_directory_path() /
            ("brannic-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    work_ = root_ / "WORK";
    fs::create_directories(work_);
  }
  void TearDown() override {
    // Uses the error_code overload, so teardown does not throw when removal fails.
    std::error_code error;
    fs::remove_all(root_, error);
  }

  // The given folder serves as the tool's current directory. The one-argument overload uses WORK.
  RunResult Run(const std::string& tail, const fs::path& folder) {
    archive::StringSink sink;
    RunResult result;
    result.status = archive::RunBrannic(tail, toolkit::FileSystem(folder), sink);
    const std::string& text = sink.Text();
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      // Every line must end in '\n'. A trailing fragment without one fails the test and is
      // dropped, so "a\nb" gives the lines {"a"} and a failure.
      EXPECT_NE(end, std::string::npos) << "output ends in the middle of a line";
      if (end == std::string::npos) break;
      result.lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return result;
  }
  RunResult Run(const std::string& tail) { return Run(tail, work_); }

  // Writes in binary mode so the bytes reach the file unchanged; the path may lie outside WORK.
  void WriteHost(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& name, const Bytes& bytes) { WriteHost(work_ / name, bytes); }
  static Bytes ReadHost(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  Bytes Read(const std::string& name) { return ReadHost(work_ / name); }
  // Names are sorted, so comparisons do not depend on the order in which the directory is read.
  std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  fs::path work_;
};

}  // namespace archive_test
