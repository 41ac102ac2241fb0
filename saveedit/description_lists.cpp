#include "saveedit/description_lists.h"

#include <cstdint>

#include "saveedit/format/description_file.h"
#include "saveedit/operations.h"
#include "toolkit/fatal.h"

namespace tavrik {
namespace {

// Whether the file holds nothing. An empty notes file is never kept: it is
// deleted, so a missing file and an empty one mean the same.
// An empty file that cannot be deleted (a read-only folder) is left where it
// is: it holds no notes either way.
bool RemoveIfEmpty(const toolkit::FileSystem& files, std::string_view fileName) {
  if (files.Size(fileName) != 0) return false;
  try {
    files.Remove(fileName);
  } catch (const toolkit::FatalError&) {
  }
  return true;
}

}  // namespace

std::vector<std::string> LoadDescriptionFile(const toolkit::FileSystem& files,
                                             std::string_view fileName,
                                             std::span<std::string> table) {
  std::vector<std::string> notes;
  std::vector<std::string> lines;
  // A notes file that cannot be read (no permission) is reported like a bad
  // line: the table keeps what it holds and the editor, with the edits in
  // memory, goes on.
  try {
    if (!files.Exists(fileName) || RemoveIfEmpty(files, fileName)) return notes;
    lines = files.ReadLines(fileName);
  } catch (const toolkit::FatalError& error) {
    notes.push_back(std::string(fileName) + ": " + error.what() + "; notes not loaded");
    return notes;
  }
  for (const SkippedDescriptionLine& skipped : ApplyDescriptionLines(lines, table)) {
    notes.push_back(SkippedLineNote(fileName, skipped));
  }
  return notes;
}

void LoadDescriptionLists(TavrikState& state) {
  std::vector<std::string> notes =
      LoadDescriptionFile(state.files(), kUnitDescriptionFile, state.UnitDescriptions);
  std::vector<std::string> buildingNotes =
      LoadDescriptionFile(state.files(), kBuildingDescriptionFile, state.BuildingDescriptions);
  notes.insert(notes.end(), buildingNotes.begin(), buildingNotes.end());
  if (notes.empty()) return;
  // A bad line never stops the editor; the user is told which lines were
  // left out and goes on after a key. The notes start on a fresh row at the
  // bottom of the screen and scroll up, so no earlier text (a menu row, a
  // view's legend) stands beside them.
  toolkit::Console& console = state.console();
  console.Locate(console.ScreenRows(), 1);
  console.NewLine();
  for (const std::string& note : notes) console.PrintLine(note);
  console.Print("Hit a key");
  console.WaitAnyKey();
}

void AppendDescriptionLine(const toolkit::FileSystem& files, std::string_view fileName,
                           std::string_view text) {
  std::string bytes;
  toolkit::DosFile file;
  if (files.Exists(fileName)) {
    file = toolkit::DosFile(files, fileName, toolkit::DosFile::Mode::kReadWrite);
  } else {
    file = toolkit::DosFile(files, fileName, toolkit::DosFile::Mode::kCreate);
  }
  const std::uint64_t length = file.Length();
  if (length > 0) {
    char last = '\n';
    file.ReadAt(length - 1, &last, 1);
    if (last != '\n') bytes += "\r\n";
  }
  bytes += text;
  bytes += "\r\n";
  file.WriteAt(length, bytes.data(), bytes.size());
  file.Close();
}

void ListDescriptionFile(toolkit::Machine& machine, std::string_view fileName) {
  const toolkit::FileSystem& files = machine.files;
  toolkit::Console& console = machine.console;
  std::vector<std::string> lines;
  try {
    if (!files.Exists(fileName) || RemoveIfEmpty(files, fileName)) return;
    lines = files.ReadLines(fileName);
  } catch (const toolkit::FatalError& error) {
    // Unreadable: say so in the place of the lines and wait as after them.
    lines = {std::string(fileName) + ": " + error.what() + "; not listed"};
  }
  // Start on a fresh line at the bottom; each line scrolls the screen up.
  console.Locate(console.ScreenRows(), 1);
  console.NewLine();
  for (const std::string& line : lines) {
    console.Print(line);
    console.NewLine();
  }
  console.WaitAnyKey();
}

}  // namespace tavrik
