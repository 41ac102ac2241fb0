// The archive tool against a plain file copy: creating and extracting an
// archive of 400 members of 32 KiB, and copying the same bytes with the
// system's file copy (the finished archive as one file, and the 400 member
// files one by one). Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "archive/brannic.h"
#include "bench/ratio_reporter.h"
#include "toolkit/files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 400;
constexpr std::size_t kMemberSize = 32 * 1024;

class NullSink : public archive::OutputSink {
 public:
  void Print(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

// Folders: SRC holds the member files and the archive, OUT receives the
// extraction, COPY the baseline copies.
struct Fixture {
  fs::path root, src, out, copy;
  Fixture() {
    std::random_device random;
    root = fs::temp_directory_path() / ("brannic-bench-" + std::to_string(random()));
    src = root / "SRC";
    out = root / "OUT";
    copy = root / "COPY";
    for (const fs::path& folder : {src, out, copy}) fs::create_directories(folder);
    std::vector<char> bytes(kMemberSize);
    std::mt19937 generator(42);
    for (int i = 0; i < kMembers; ++i) {
      for (char& b : bytes) b = static_cast<char>(generator());
      char name[16];
      std::snprintf(name, sizeof name, "M%04d.DAT", i);
      std::ofstream(src / name, std::ios::binary).write(bytes.data(), bytes.size());
    }
    NullSink sink;
    if (archive::RunBrannic("-a BENCH.PAK *.DAT", toolkit::FileSystem(src), sink) != 0) {
      std::fprintf(stderr, "could not create the benchmark archive\n");
      std::exit(1);
    }
  }
  ~Fixture() {
    std::error_code error;
    fs::remove_all(root, error);
  }
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

// Empties a destination folder outside the timed part, so every run writes
// new files, as when an archive is unpacked into a fresh folder.
void EmptyFolder(benchmark::State& state, const fs::path& folder) {
  state.PauseTiming();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
  state.ResumeTiming();
}

void BM_BrannicCreate(benchmark::State& state) {
  Fixture& f = Files();
  const toolkit::FileSystem files(f.src);
  NullSink sink;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(f.src / "NEW.PAK");
    state.ResumeTiming();
    if (archive::RunBrannic("-a NEW.PAK *.DAT", files, sink) != 0) state.SkipWithError("failed");
  }
  state.SetBytesProcessed(state.iterations() * kMembers * kMemberSize);
}

void BM_BrannicExtract(benchmark::State& state) {
  Fixture& f = Files();
  const toolkit::FileSystem files(f.out);
  const std::string tail = "-e ../SRC/BENCH.PAK";
  NullSink sink;
  for (auto _ : state) {
    EmptyFolder(state, f.out);
    if (archive::RunBrannic(tail, files, sink) != 0) state.SkipWithError("failed");
  }
  state.SetBytesProcessed(state.iterations() * kMembers * kMemberSize);
}

void BM_CopyArchiveFile(benchmark::State& state) {
  Fixture& f = Files();
  for (auto _ : state) {
    EmptyFolder(state, f.copy);
    fs::copy_file(f.src / "BENCH.PAK", f.copy / "BENCH.PAK");
  }
  state.SetBytesProcessed(state.iterations() * kMembers * kMemberSize);
}

void BM_CopyMemberFiles(benchmark::State& state) {
  Fixture& f = Files();
  char name[16];
  for (auto _ : state) {
    EmptyFolder(state, f.copy);
    for (int i = 0; i < kMembers; ++i) {
      std::snprintf(name, sizeof name, "M%04d.DAT", i);
      fs::copy_file(f.src / name, f.copy / name);
    }
  }
  state.SetBytesProcessed(state.iterations() * kMembers * kMemberSize);
}

BENCHMARK(BM_BrannicCreate)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(BM_BrannicExtract)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(BM_CopyArchiveFile)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(BM_CopyMemberFiles)->Unit(benchmark::kMillisecond)->MinTime(0.3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);
  std::printf("\nTime against a plain copy of the same bytes (1.00x = as fast):\n");
  reporter.PrintRatio("create  vs copying the archive file", "BM_BrannicCreate",
                      "BM_CopyArchiveFile");
  reporter.PrintRatio("extract vs copying the archive file", "BM_BrannicExtract",
                      "BM_CopyArchiveFile");
  reporter.PrintRatio("create  vs copying the 400 member files", "BM_BrannicCreate",
                      "BM_CopyMemberFiles");
  reporter.PrintRatio("extract vs copying the 400 member files", "BM_BrannicExtract",
                      "BM_CopyMemberFiles");
  benchmark::Shutdown();
  return 0;
}
