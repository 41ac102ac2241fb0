// The editor's own settings file, VORN2EDB.CFG: five lines in a fixed order
// (three numbers, the file pattern of the scenario picker, the command that
// starts the external text editor). The file may be missing; reading never
// fails, it keeps the default of every value it cannot read and says so in
// one line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/files.h"

namespace orvane {

inline constexpr std::string_view kEditorConfigFileName = "VORN2EDB.CFG";

// The settings kept in VORN2EDB.CFG. They change only through the CONFIG
// panel and the picker's pattern cycle and reach the disk only through
// WriteEditorConfig.
struct EditorConfig {
  std::int16_t maxChoam = 99;             // count written into every CHOAM entry
  std::int16_t maxUnits = 99;             // MaxUnit value given to the human house
  std::int16_t maxCredits = -1;           // Credits value given to the human house
  std::string filePattern = "scen*.ini";  // pattern the scenario picker opens with
  std::string editorCommand = "ED";       // command that starts the external editor

  friend bool operator==(const EditorConfig&, const EditorConfig&) = default;
};

// What reading the file gave: the settings (defaults where a value was
// missing or unreadable) and, when anything was missing or unreadable, one
// line saying so (empty otherwise).
struct EditorConfigRead {
  EditorConfig config;
  std::string note;
};

// Reads the five values from the lines of the file (line ends removed).
// Numbers: leading blanks skipped, a whole number in the 16-bit range up to
// the line end or the first comma, trailing blanks allowed. Texts: the line
// without its leading blanks, up to the line end or the first comma; a text
// that starts with a double quote runs to the closing quote (or the line
// end when there is none). No lines at all give the defaults and no note.
EditorConfigRead ParseEditorConfig(const std::vector<std::string>& lines);

// The file's bytes: " 99 ", " 99 ", "-1 ", pattern, command, each ended by
// CR LF. A text that would not read back whole (it holds a comma or starts
// with a blank) is written in double quotes. Two kinds of text cannot be
// kept whole in this format: one that starts with a double quote (it reads
// back as the part up to its next quote), and a quoted one that holds a
// double quote as well (it reads back cut at that quote). An editor command
// that needs quoting for the shell can use single quotes instead.
std::string FormatEditorConfig(const EditorConfig& config);

// Reads VORN2EDB.CFG from the current directory. A missing or empty file
// gives the defaults without a note, and an empty file is removed so none
// is left behind. A file that cannot be read gives the defaults and a note
// with the reason.
EditorConfigRead ReadEditorConfig(const toolkit::FileSystem& files);

// Replaces VORN2EDB.CFG (atomically) with the five lines of `config`.
void WriteEditorConfig(const toolkit::FileSystem& files, const EditorConfig& config);

}  // namespace orvane
