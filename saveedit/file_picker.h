// The save-file picker: the files of the current directory that match the
// pattern ("_*.dat", Tab switches to "*.*" and back), with the comment
// stored in each save, names in descending order, in a ListWindow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "saveedit/tavrik_state.h"
#include "toolkit/files.h"

namespace tavrik {

inline constexpr std::size_t kMaxFileEntries = 500;
inline constexpr std::size_t kFileCommentWidth = 40;

struct FileEntry {
  std::string name;     // as the directory search returns it: NAME.EXT
  std::string comment;  // exactly 40 characters
};

// The base path of the current directory as the search takes it
// ("C:\GAMES\" or "C:\").
std::string FileListBasePath(const toolkit::FileSystem& files);

// Every match of `pattern` (names beginning with "." left out, at most
// 500), with the comments of "_*.DAT" saves, sorted by name descending.
std::vector<FileEntry> BuildFileList(const toolkit::FileSystem& files, std::string_view pattern);

// Names descending, byte by byte; a name that begins another is smaller.
// A diminishing-gap exchange sort, the name and its comment moving together.
void SortFileList(std::vector<FileEntry>& entries);

// The start-up picker over the banner. Returns whether a file was chosen
// (then state.SaveFileName is its name). No matching file ends the program
// with "No files".
bool PickSaveFileAtStart(TavrikState& state);

enum class PickOutcome {
  kChosen,     // state.SaveFileName is the chosen file
  kCancelled,  // Esc: the name is unchanged
  kNoFiles,    // nothing matched: "No files" was shown, nothing changed
};

// The picker opened from the main menu.
PickOutcome PickSaveFile(TavrikState& state);

}  // namespace tavrik
