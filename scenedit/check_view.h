// F6 on the main screen: the scenario check of the document in memory,
// shown in the document viewer ("No findings" when it is clean).
#pragma once

#include <string>
#include <vector>

#include "scenedit/orvane_state.h"

namespace orvane {

// The viewer's lines: one finding a line ("12: warning: ..."), wrapped at
// word ends to `width` columns with continuation lines indented; "No
// findings" when there are none.
std::vector<std::string> CheckFindingLines(const OrvaneState& state, std::size_t width);

void ShowCheckFindings(OrvaneState& state);

}  // namespace orvane
