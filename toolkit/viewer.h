// The document viewer: text lines in a full-screen framed window that
// scrolls line by line, with a position marker in its right edge. Both
// editors show their help documents with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/console.h"
#include "toolkit/files.h"

namespace toolkit {

inline constexpr std::size_t kMaxDocumentLines = 200;

// Window of the viewer. Style 3 is the help viewer's own frame ("ε" corners,
// "?" as the marker); 2 double lines with "≡"; 1 single lines; 0 blanks.
struct ViewerSettings {
  int style = 3;
  int left = 1;
  int width = 79;
  int top = 1;
  int height = 24;
  int foreground = 15;
  int background = 9;
};

// Shows `lines` until Enter or Esc, then clears the screen. Changes no data.
// An empty document shows an empty window with the marker at the top.
void ViewDocument(Console& console, std::string_view title, const std::vector<std::string>& lines,
                  const ViewerSettings& settings);

// The lines of a text document (line ends removed), at most `maxLines`;
// nullopt when the file does not exist. The document is looked for in the
// current directory, then in the data folders (FileSystem::FindDocument).
std::optional<std::vector<std::string>> ReadDocumentLines(const FileSystem& files,
                                                          std::string_view name,
                                                          std::size_t maxLines = kMaxDocumentLines);

}  // namespace toolkit
