/*
 * Holds the program's description for --help and checks the save file named on the command line,
 * before anything is drawn.
 */
#include "saveedit/program_info.h"

#include "toolkit/text.h"

namespace tavrik {

const toolkit::ProgramInfo& TavrikProgramInfo() {
  // A function-local static is built on the first call, and every later call returns the same
  // object.
  static const toolkit::ProgramInfo info{
      .name = "tavrik",
      .synopsis = "tavrik [OPTION]... [SAVE FILE]",
      .summary =
          "The save-game editor of the Vorn ][ modding tools: edits the units and\n"
          "buildings of a saved game (_*.dat) in the current directory in place: type,\n"
          "house and hit points. Without a file name it offers a list of the save games.",
      .options = {{"window", 0, "", "show the editor in a window of its own"}},
      .footer =
          "Keys: ? shows the help of the screen in use; Esc leaves a screen; Q quits.\n"
          "Files: VORN2ED.CFG (settings), VORN2ED.LL, descfl01.lst, descfl02.lst in the\n"
          "current directory; the help documents Menu.Hlp, Unit.Hlp, Building.Hlp and\n"
          "SaveEdit.Doc from the current directory, else from the installed data folder.\n"
          "Exit status: 0 after a normal end, 1 after an error, 2 for a wrong command line.\n"
          "The manual page tavrik(1) tells more.",
  };
  return info;
}

std::optional<std::string> MissingSaveFileNote(const toolkit::FileSystem& files,
                                               std::string_view name) {
  // The editor trims the name the same way before it opens it.
  const std::string trimmed = toolkit::TrimSpaces(name);
  // A name made only of blanks trims to empty and counts as no name, so the caller goes on to the
  // picker. A name that exists gives nullopt too; only a non-empty name that is missing gets the
  // complaint.
  if (trimmed.empty() || files.Exists(trimmed)) return std::nullopt;
  return "tavrik: " + trimmed + ": no such file";
}

}  // namespace tavrik
