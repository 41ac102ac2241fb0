#include "saveedit/load_save.h"

#include <algorithm>
#include <vector>

#include "toolkit/fatal.h"
#include "toolkit/files.h"

namespace tavrik {

namespace {

void ReportAndWait(TavrikState& state, const std::string& text) {
  toolkit::Console& con = state.console();
  if (con.CursorColumn() != 1) con.NewLine();
  con.PrintLine(text);
  con.WaitAnyKey();
}

}  // namespace

std::optional<std::string> LoadSaveGame(TavrikState& state) {
  const toolkit::FileSystem& files = state.files();
  std::vector<std::uint8_t> image;
  // A file that cannot be read (no permission, a broken link) refuses the
  // load like a file that is too big: from the menu the game in memory and
  // its edits stay; at start-up the message ends the program.
  try {
    if (files.Exists(state.SaveFileName)) image = files.ReadAll(state.SaveFileName);
  } catch (const toolkit::FatalError& error) {
    return state.SaveFileName + ": " + error.what() + "; not loaded";
  }
  LayoutResult found = FindSaveLayout(image);
  switch (found.error) {
    case LayoutError::kNoBuildingMarker:
      throw toolkit::FatalError("error, didn't find beg. of bldg's");
    case LayoutError::kNoMapMarker:
      throw toolkit::FatalError("error, didn't find beg. of MAP");
    case LayoutError::kTooManyUnits:
      return state.SaveFileName + " holds " + std::to_string(found.unitSlots) +
             " units, more than 100; not loaded";
    case LayoutError::kTooManyBuildings:
      return state.SaveFileName + " holds " + std::to_string(found.buildingSlots) +
             " buildings, more than 100; not loaded";
    case LayoutError::kNone:
      break;
  }
  ReadSections(image, found.layout, state.UnitLayout, state.BuildingLayout, state.game);
  state.UnitHistory.Clear();
  state.BuildingHistory.Clear();
  state.GameComment = ReadComment(image);
  state.game.image = std::move(image);
  return std::nullopt;
}

void WriteSaveGame(TavrikState& state) {
  const toolkit::FileSystem& files = state.files();
  if (!state.game.loaded || !files.Exists(state.SaveFileName)) {
    ReportAndWait(state, state.SaveFileName + " is not there any more; not saved, hit a key");
    return;
  }
  // A file that cannot be opened for writing (read-only, no permission)
  // is reported and the edits stay in memory, so the user can still act.
  toolkit::DosFile file;
  try {
    file = toolkit::DosFile(files, state.SaveFileName, toolkit::DosFile::Mode::kReadWrite);
  } catch (const toolkit::FatalError& error) {
    ReportAndWait(state, state.SaveFileName + ": " + error.what() + "; not saved, hit a key");
    return;
  }
  std::vector<std::uint8_t> image;
  try {
    image.resize(file.Length());
    image.resize(file.ReadAt(0, image.data(), image.size()));
  } catch (const toolkit::FatalError& error) {
    ReportAndWait(state, state.SaveFileName + ": " + error.what() + "; not saved, hit a key");
    return;
  }
  // The slots go back where the last load found them, so the file must be
  // exactly the one that was loaded: another program may have rewritten
  // it (another game, a shorter file) since.
  if (image != state.game.image) {
    file.Close();
    ReportAndWait(state,
                  state.SaveFileName + " has changed since it was loaded; not saved, hit a key");
    return;
  }
  std::vector<std::uint8_t> saved = image;
  for (const SlotWrite& write :
       BuildWriteBack(state.game, state.UnitLayout, state.BuildingLayout, image.size())) {
    std::copy(write.bytes.begin(), write.bytes.end(),
              saved.begin() + static_cast<std::ptrdiff_t>(write.offset));
  }
  // Only the bytes from the first changed one to the last are written, in
  // one piece, so a run that is stopped leaves the file as it was or as
  // saved, and an unchanged game writes nothing.
  const auto first = std::mismatch(image.begin(), image.end(), saved.begin()).first;
  const auto last = std::mismatch(image.rbegin(), image.rend(), saved.rbegin()).first.base();
  try {
    if (first < last) {
      const auto from = static_cast<std::size_t>(first - image.begin());
      file.WriteAt(from, saved.data() + from, static_cast<std::size_t>(last - first));
      file.Flush();
    }
    file.Close();
  } catch (const toolkit::FatalError& error) {
    // What the failed write left is read back, so the next save can try
    // again over it.
    std::vector<std::uint8_t> now(saved.size());
    now.resize(file.IsOpen() ? file.ReadAt(0, now.data(), now.size()) : 0);
    if (now.size() == saved.size()) state.game.image = std::move(now);
    ReportAndWait(state, state.SaveFileName + ": " + error.what() + "; not saved, hit a key");
    return;
  }
  state.GameComment = ReadComment(saved);
  state.game.image = std::move(saved);
  ReportAndWait(state, "Saved, hit a key");
}

}  // namespace tavrik
