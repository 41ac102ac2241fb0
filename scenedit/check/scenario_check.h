// The scenario check: what the game would silently ignore or what the
// player could not have built, found in a scenario file's lines without
// running the game. Each finding names a line (from 1) and is a warning
// (the game drops or misreads something, or the editor would stop) or a
// notice (allowed, but worth knowing). A correct file gives no finding
// except the notices its own layout calls for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class Severity { kWarning, kNotice };

struct Finding {
  int line = 1;
  Severity severity = Severity::kWarning;
  std::string text;
};

// Checks the lines of one file (without their ends). `fileName` tells the
// scenario number (SCENx008.INI is scenario 8), which decides whether the
// game keeps units outside the playable area. Findings are ordered by line.
std::vector<Finding> CheckScenario(const std::vector<std::string>& lines,
                                   std::string_view fileName);

// "FILE:LINE: warning: text" (or "notice").
std::string FormatFinding(std::string_view fileName, const Finding& finding);
// "FILE: no findings" or "FILE: 2 warnings, 1 notice".
std::string FindingSummary(std::string_view fileName, const std::vector<Finding>& findings);

// The name of `known` closest to `name` (edit distance, ignoring case and
// the blanks at both ends); the first of equally close names.
std::string_view NearestName(std::string_view name, const std::vector<std::string_view>& known);

}  // namespace orvane
