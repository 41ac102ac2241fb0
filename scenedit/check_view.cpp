#include "scenedit/check_view.h"

#include "scenedit/check/scenario_check.h"
#include "toolkit/viewer.h"

namespace orvane {
namespace {

// Width the F6 viewer wraps findings to.
constexpr std::size_t kViewerTextWidth = 75;
constexpr std::size_t kIndent = 6;

// `text` cut at blanks into lines of at most `width` columns; the lines
// after the first begin with `kIndent` blanks.
void Wrap(const std::string& text, std::size_t width, std::vector<std::string>& lines) {
  std::string line;
  bool fresh = true;  // no word on the line yet
  std::size_t start = 0;
  while (start < text.size()) {
    // Words are split at single spaces only. A word wider than width is never broken; it ends up
    // on a line of its own.
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!fresh && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      // After the indent, fresh is set again so the next word is appended without a leading space.
      // Example at width 20: "aaaa bbbb cccc dddd eeee" keeps "aaaa bbbb cccc dddd" (19 columns)
      // and continues with six blanks and "eeee".
      line = std::string(kIndent, ' ');
      fresh = true;
    }
    line += (fresh ? "" : " ") + word;
    fresh = false;
    start = end + 1;
  }
  // Text with no words adds no line at all.
  if (!fresh) lines.push_back(line);
}

}  // namespace

std::vector<std::string> CheckFindingLines(const OrvaneState& state, std::size_t width) {
  std::vector<std::string> lines;
  for (int n = 1; n <= state.document.lineCount; ++n) lines.push_back(state.document.Line(n));
  const std::vector<Finding> findings = CheckScenario(lines, state.document.Place().Label());
  std::vector<std::string> shown;
  if (findings.empty()) {
    shown.push_back("No findings");
    return shown;
  }
  for (const Finding& finding : findings) {
    Wrap(std::to_string(finding.line) + ": " +
             (finding.severity == Severity::kWarning ? "warning: " : "notice: ") + finding.text,
         width, shown);
  }
  return shown;
}

void ShowCheckFindings(OrvaneState& state) {
  std::vector<std::string> lines;
  for (int n = 1; n <= state.document.lineCount; ++n) lines.push_back(state.document.Line(n));
  // The check runs again inside CheckFindingLines over the same lines, so the title's counts match
  // the list.
  const std::string title =
      "Check: " + FindingSummary(state.document.Place().Label(),
                                 CheckScenario(lines, state.document.Place().Label()));
  toolkit::ViewDocument(state.console(), title, CheckFindingLines(state, kViewerTextWidth),
                        state.helpViewer);
}

}  // namespace orvane
