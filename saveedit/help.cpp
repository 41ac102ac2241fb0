#include "saveedit/help.h"

#include <optional>
#include <vector>

#include "toolkit/fatal.h"
#include "toolkit/shell.h"
#include "toolkit/viewer.h"

namespace tavrik {

std::string HelpDocumentFor(std::string_view context) {
  struct Topic {
    std::string_view context;
    const char* document;
  };
  static constexpr Topic kTopics[] = {{"MAINMENU", "Menu.Hlp"},
                                      {"FILEWIN", "SaveEdit.Doc"},
                                      {"EDITBLDG", "Building.Hlp"},
                                      {"EDITUNIT", "Unit.Hlp"}};
  for (const Topic& topic : kTopics) {
    if (topic.context == context) return topic.document;
  }
  return "";
}

void ShowHelp(TavrikState& state, std::string_view context) {
  const std::string document = HelpDocumentFor(context);
  if (document.empty()) return;
  if (state.ExternalViewer) {
    // The editor gets the file's name as it is stored (the lookup ignores
    // case), always quoted for the shell; a document from the data folder
    // goes with its folder.
    std::string name = document;
    if (auto found = state.files().FindDocument(document)) {
      name = found->parent_path() == state.files().CurrentDirectory() ? found->filename().string()
                                                                      : found->string();
    }
    toolkit::RunCommandOrSayWhy(state.console(), "ED " + toolkit::ShellQuote(name));
    return;
  }
  // A document that is missing or cannot be read shows why inside the
  // viewer: a help key must never end the run and lose unsaved edits.
  std::vector<std::string> lines;
  try {
    lines = toolkit::ReadDocumentLines(state.files(), document)
                .value_or(std::vector<std::string>{"File not found"});
  } catch (const toolkit::FatalError& error) {
    lines = {error.what()};
  }
  toolkit::ViewerSettings settings = state.HelpViewer;
  settings.foreground = state.ScreenForeground;
  settings.background = state.ScreenBackground;
  toolkit::ViewDocument(state.console(), "Viewing " + document, lines, settings);
}

}  // namespace tavrik
