// The editor's help topics and the way out to a full text editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scenedit/orvane_state.h"

namespace orvane {

// Help documents hold up to this many lines; a longer one shows its first
// kMaxHelpLines and says so in the title.
inline constexpr int kMaxHelpLines = 300;

// The document of a help topic: "FILEHELP" Orvane00.Hlp, "ITEMDESC"
// Orvane01.Hlp, "MAINMENU" Orvane02.Hlp, "MAPHELP" Orvane03.Hlp; nullopt for
// any other topic.
std::optional<std::string> HelpDocumentName(std::string_view topic);

// Shows the topic's document in the help viewer ("Viewing " and the
// document name as its title) until Enter or Esc. A missing document shows
// "File not found" in the viewer instead. An unknown topic shows nothing.
// The caller redraws its own screen afterwards.
void ShowHelp(OrvaneState& state, std::string_view topic);

// The command line of the external editor: the configured command, one
// blank, and the file name quoted for the shell.
std::string ExternalEditorCommand(const OrvaneState& state);

// Alt-E: runs the external editor on the scenario file and waits for it,
// then re-reads the file (changes not saved before are lost; changes the
// editor saved are loaded). The editor's exit status is not examined, except
// that a command the shell could not run (status 126 or 127) is said, and a
// key awaited, before the re-read. A member of an archive is edited as a
// copy (EditMemberInExternalEditor).
void EditInExternalEditor(OrvaneState& state);

// Runs the external editor on `fileName` (a host path or a name of the
// current directory) and waits for it; says when the command could not run.
void RunExternalEditor(OrvaneState& state, const std::string& fileName);

// Alt-E for a member of an archive: the member as it is in the archive is
// written to a file of its name in a new temporary folder, the editor runs
// on that file, and when the file has changed it is written back into the
// archive as a save does; then the member is read again. When the archive
// cannot be read nothing runs; when the changed copy cannot be put back,
// the message says so and names the copy, which is kept.
void EditMemberInExternalEditor(OrvaneState& state);

}  // namespace orvane
