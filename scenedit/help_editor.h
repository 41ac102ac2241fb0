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
// key awaited, before the re-read.
void EditInExternalEditor(OrvaneState& state);

}  // namespace orvane
