#include "saveedit/load_save.h"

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
  state.GameComment = ReadComment(image);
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
  const std::uint64_t length = file.Length();
  std::vector<std::uint8_t> image(length);
  image.resize(file.ReadAt(0, image.data(), image.size()));
  // The slots go back where the last load found them; if another program
  // rewrote the file since, those positions may hold something else now.
  if (!MarkersStillInPlace(image, state.game.layout)) {
    file.Close();
    ReportAndWait(state,
                  state.SaveFileName + " has changed since it was loaded; not saved, hit a key");
    return;
  }
  for (const SlotWrite& write :
       BuildWriteBack(state.game, state.UnitLayout, state.BuildingLayout, image.size())) {
    file.WriteAt(static_cast<std::uint64_t>(write.offset), write.bytes.data(), write.bytes.size());
  }
  file.Flush();
  std::vector<std::uint8_t> head(kCommentOffset + kCommentSize, 0);
  head.resize(file.ReadAt(0, head.data(), head.size()));
  state.GameComment = ReadComment(head);
  file.Close();
  ReportAndWait(state, "Saved, hit a key");
}

}  // namespace tavrik
