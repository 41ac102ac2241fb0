// The two notes files over the file services: loading them into the state's
// description tables, appending a line from the examine views, and listing
// a file on the screen. LoadDescriptionLists itself is declared with the
// other commands in saveedit/operations.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "saveedit/tavrik_state.h"
#include "toolkit/files.h"
#include "toolkit/machine.h"

namespace tavrik {

// Loads one notes file into `table`: a missing file leaves the table as it
// is; an empty file is deleted and leaves the table as it is; otherwise
// every line sets its entry. Returns one note per line that was skipped
// because its number lies outside 0..130.
std::vector<std::string> LoadDescriptionFile(const toolkit::FileSystem& files,
                                             std::string_view fileName,
                                             std::span<std::string> table);

// Appends `text` and a line end to the file, creating it when missing. When
// the file's last line has no line end, one is written first, so the new
// line never runs into the old one.
void AppendDescriptionLine(const toolkit::FileSystem& files, std::string_view fileName,
                           std::string_view text);

// Shows the file's lines, one per screen line, from the bottom of the
// screen upwards, and waits for one key. A missing file shows nothing; an
// empty file is deleted; neither waits.
void ListDescriptionFile(toolkit::Machine& machine, std::string_view fileName);

}  // namespace tavrik
