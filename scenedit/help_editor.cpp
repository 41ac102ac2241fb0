/*
 * Maps help topic names to help documents and shows them in the viewer, and runs the configured
 * external editor on the scenario file. ShowHelp looks the topic up in a fixed table, reads the
 * document through the state's file access, and caps it at kMaxHelpLines. For a plain file,
 * EditInExternalEditor runs the editor and then re-reads the document. Archive members go to the
 * copy-based path instead.
 */
#include "scenedit/help_editor.h"

#include <array>
#include <utility>
#include <vector>

#include "scenedit/main_screen.h"
#include "toolkit/backend.h"
#include "toolkit/fatal.h"
#include "toolkit/shell.h"
#include "toolkit/viewer.h"

namespace orvane {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kHelpTopics = {{
    {"FILEHELP", "Orvane00.Hlp"},
    {"ITEMDESC", "Orvane01.Hlp"},
    {"MAINMENU", "Orvane02.Hlp"},
    {"MAPHELP", "Orvane03.Hlp"},
}};

std::string EditorCommandFor(const OrvaneState& state, const std::string& fileName) {
  return state.config.editorCommand + " " + toolkit::ShellQuote(fileName);
}

}  // namespace

std::optional<std::string> HelpDocumentName(std::string_view topic) {
  for (const auto& [name, document] : kHelpTopics) {
    if (name == topic) return std::string(document);
  }
  return std::nullopt;
}

void ShowHelp(OrvaneState& state, std::string_view topic) {
  std::optional<std::string> document = HelpDocumentName(topic);
  if (!document) return;

  std::string title = "Viewing " + *document;
  std::vector<std::string> lines;
  const std::optional<std::filesystem::path> path = state.files().FindDocument(*document);
  if (!path) {
    lines.push_back("File not found");
  } else {
    // A read failure does not end the program here: its message becomes the viewer's only line.
    try {
      lines = state.files().ReadLines(path->string());
    } catch (const toolkit::FatalError& error) {
      lines.assign(1, error.what());
    }
    // A 450-line document shows its first 300 lines, titled "Viewing <name> (first 300 of 450
    // lines)".
    if (lines.size() > static_cast<std::size_t>(kMaxHelpLines)) {
      title += " (first " + std::to_string(kMaxHelpLines) + " of " + std::to_string(lines.size()) +
               " lines)";
      lines.resize(kMaxHelpLines);
    }
  }
  toolkit::ViewDocument(state.console(), title, lines, state.helpViewer);
}

std::string ExternalEditorCommand(const OrvaneState& state) {
  return EditorCommandFor(state, state.document.fileName);
}

void EditInExternalEditor(OrvaneState& state) {
  if (state.document.Place().InArchive()) {
    EditMemberInExternalEditor(state);
    return;
  }
  RunExternalEditor(state, state.document.fileName);
  // The re-read happens only after the editor has returned, so the file's saved contents replace
  // the lines held in memory.
  ReRead(state);
}

void RunExternalEditor(OrvaneState& state, const std::string& fileName) {
  toolkit::Console& console = state.console();
  const std::string command = EditorCommandFor(state, fileName);
  const int status = console.RunCommand(command);
  // The shell's own complaint went to the screen the editor handed over, so
  // a command that could not be run at all (the shell's 126 and 127, or no
  // shell) is said here before the file is read again.
  if (toolkit::CommandCouldNotRun(status)) {
    // Starts a fresh line when the cursor is mid-line, so the message does not run on from the
    // shell's output.
    if (console.CursorColumn() != 1) console.NewLine();
    console.PrintLine(status == toolkit::Backend::kNoTerminal
                          ? "The editor needs a terminal (start orvane from one): " + command
                          : "The editor could not be run: " + command);
    console.Print("Hit a key to go back to the editor");
    console.WaitAnyKey();
  }
}

}  // namespace orvane
