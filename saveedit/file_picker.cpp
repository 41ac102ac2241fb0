#include "saveedit/file_picker.h"

#include <algorithm>

#include "saveedit/help.h"
#include "saveedit/screens.h"
#include "toolkit/dirsearch.h"
#include "toolkit/fatal.h"
#include "toolkit/list_window.h"
#include "toolkit/text.h"
#include "toolkit/video.h"

namespace tavrik {

namespace {

// A save that cannot be read (no permission) stays in the list with the
// reason as its comment: one unreadable file must not end the program and
// throw away the edits of the game in memory. Picking it is then refused by
// the load with the same reason.
std::string ReadSaveComment(const toolkit::FileSystem& files, const std::string& name) {
  std::string bytes(kCommentSize, '\0');
  try {
    toolkit::DosFile file(files, name, toolkit::DosFile::Mode::kRead);
    bytes.resize(file.ReadAt(kCommentOffset, bytes.data(), bytes.size()));
  } catch (const toolkit::FatalError& error) {
    return toolkit::FitWidth(std::string("(cannot be read: ") + error.what() + ")",
                             static_cast<int>(kFileCommentWidth));
  }
  std::size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  return toolkit::FitWidth(bytes, static_cast<int>(kFileCommentWidth));
}

bool Less(const std::string& a, const std::string& b) {
  // Unsigned byte order; a name that begins the other is the smaller.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

enum class Context { kStartUp, kMenu };

// Runs the picker; returns the outcome. At start-up "No files" ends the
// program; from the menu it is shown and nothing changes.
PickOutcome RunPicker(TavrikState& state, Context context) {
  toolkit::Console& con = state.console();
  std::vector<FileEntry> entries = BuildFileList(state.files(), state.FilePattern);
  auto noFiles = [&]() {
    if (context == Context::kStartUp) throw toolkit::FatalError("No files");
    if (con.CursorColumn() != 1) con.NewLine();
    con.PrintLine("No files");
    con.WaitAnyKey();
  };
  if (entries.empty()) {
    noFiles();
    return PickOutcome::kNoFiles;
  }

  toolkit::ListWindowParams params;
  params.geometry = state.FilePickerWindow;
  params.geometry.height = state.ScreenRows - (context == Context::kStartUp ? 1 : 2);
  params.count = static_cast<int>(entries.size());
  params.currentRow = state.FileListRow;
  params.foreground = state.ScreenForeground;
  params.background = state.ScreenBackground;
  params.graphicsMode = toolkit::IsGraphicsMode(state.VideoModeIndex);
  params.title = state.FilePattern;
  params.rowText = [&entries](int k) {
    const FileEntry& e = entries[static_cast<std::size_t>(k - 1)];
    return toolkit::FormatFileName(e.name) + " \xB3 " + e.comment;
  };
  if (context == Context::kStartUp) params.beforeFrame = [&state]() { DrawBanner(state); };
  params.extraKey = [&](toolkit::KeyCode key, int, toolkit::ListWindowParams& p) {
    if (key == toolkit::keys::kTab) {
      std::string previous = state.FilePattern;
      if (state.FilePattern == "_*.dat") {
        state.FilePattern = "*.*";
      } else if (state.FilePattern == "*.*") {
        state.FilePattern = "_*.dat";
      } else {
        return toolkit::ExtraKeyAction::kRedraw;
      }
      std::vector<FileEntry> rebuilt = BuildFileList(state.files(), state.FilePattern);
      if (rebuilt.empty()) {
        noFiles();
        state.FilePattern = previous;  // keep showing the list that had files
        if (context == Context::kMenu) DrawMainMenu(state);
        return toolkit::ExtraKeyAction::kRestart;
      }
      entries = std::move(rebuilt);
      p.count = static_cast<int>(entries.size());
      p.title = state.FilePattern;
      return toolkit::ExtraKeyAction::kRestart;
    }
    if (key == '?') {
      ShowHelp(state, "FILEWIN");
      if (context == Context::kMenu) DrawMainMenu(state);
      return toolkit::ExtraKeyAction::kRestart;
    }
    return toolkit::ExtraKeyAction::kNotHandled;
  };

  toolkit::ListWindowResult result = toolkit::ListWindow(con, params);
  if (!result.chosen) return PickOutcome::kCancelled;
  state.FileListRow = static_cast<std::int16_t>(result.index);
  state.SaveFileName = entries[static_cast<std::size_t>(result.index - 1)].name;
  return PickOutcome::kChosen;
}

}  // namespace

std::string FileListBasePath(const toolkit::FileSystem& files) {
  toolkit::DirectorySearch search(files);
  std::string buffer(64, '\0');
  search.CurrentDirectory(buffer);
  std::replace(buffer.begin(), buffer.end(), '\0', ' ');
  std::string directory = toolkit::TrimSpaces(buffer);
  std::string base = search.CurrentDriveLetter() + ":";
  if (!directory.empty()) base += "\\" + directory;
  return base + "\\";
}

std::vector<FileEntry> BuildFileList(const toolkit::FileSystem& files, std::string_view pattern) {
  std::vector<FileEntry> entries;
  toolkit::DirectorySearch search(files);
  int status = search.FindFirstEntry(
      FileListBasePath(files) + std::string(pattern),
      toolkit::attr::kReadOnly | toolkit::attr::kHidden | toolkit::attr::kSystem);
  while (status == toolkit::kFindOk && entries.size() < kMaxFileEntries) {
    std::string name = search.EntryName();
    if (!name.empty() && name.front() != '.') entries.push_back({name, ""});
    status = search.FindNextEntry();
  }
  for (FileEntry& entry : entries) {
    if (entry.name.find(".DAT") != std::string::npos && entry.name.front() == '_') {
      entry.comment = ReadSaveComment(files, entry.name);
    } else {
      entry.comment = std::string(kFileCommentWidth, ' ');
    }
  }
  SortFileList(entries);
  return entries;
}

void SortFileList(std::vector<FileEntry>& entries) {
  const int count = static_cast<int>(entries.size());
  for (int gap = count / 2; gap > 0; gap /= 2) {
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      for (int i = 0; i + gap < count; ++i) {
        if (Less(entries[i].name, entries[i + gap].name)) {
          std::swap(entries[i], entries[i + gap]);
          exchanged = true;
        }
      }
    }
  }
}

bool PickSaveFileAtStart(TavrikState& state) {
  state.console().Cls();
  DrawBanner(state);
  return RunPicker(state, Context::kStartUp) == PickOutcome::kChosen;
}

PickOutcome PickSaveFile(TavrikState& state) {
  return RunPicker(state, Context::kMenu);
}

}  // namespace tavrik
