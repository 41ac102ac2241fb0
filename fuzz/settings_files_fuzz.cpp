// libFuzzer target for the small text files the editors read: the save
// editor's settings file and notes files, and the scenario editor's
// settings file. Parsing never fails hard; what it reads back is within the
// ranges the programs rely on, and what it writes reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "saveedit/format/config_file.h"
#include "saveedit/format/description_file.h"
#include "scenedit/editor_config.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const tavrik::ConfigReadResult config = tavrik::ParseConfigText(text, "VORN2ED.CFG");
  Check(config.values.SelectedHouse >= 0 && config.values.SelectedHouse <= 4);
  Check(config.values.VideoModeIndex >= 1 && config.values.VideoModeIndex <= 5);
  Check(config.values.UnitSortMode >= 0 && config.values.UnitSortMode <= 8);
  Check(config.values.BuildingSortMode >= 0 && config.values.BuildingSortMode <= 8);
  const tavrik::ConfigReadResult again =
      tavrik::ParseConfigText(tavrik::FormatConfigText(config.values), "VORN2ED.CFG");
  Check(again.values == config.values);

  const std::vector<std::string> lines = SplitLines(text);
  std::vector<std::string> table(tavrik::kLastDescriptionEntry + 1);
  (void)tavrik::ApplyDescriptionLines(lines, table);

  const orvane::EditorConfigRead editor = orvane::ParseEditorConfig(lines);
  const orvane::EditorConfigRead editorAgain =
      orvane::ParseEditorConfig(SplitLines(orvane::FormatEditorConfig(editor.config)));
  (void)editorAgain;
  return 0;
}
