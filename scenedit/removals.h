// Bulk removal of lines by a text match over the whole scenario file,
// whatever section the lines belong to: every line holding a given word, or
// every line mentioning walls or concrete. The key commands are declared in
// scenedit/operations.h; this header holds the line work, which needs no
// screen. Nothing here evaluates the document: the callers do.
#pragma once

#include <initializer_list>
#include <string_view>

#include "scenedit/format/scenario_document.h"

namespace orvane {

// Deletes every line of 1..lineCount whose text, ignoring case, contains
// any of `words` (a plain substring test); the other lines keep their
// order. Returns how many lines went.
int RemoveLinesContaining(ScenarioDocument& document,
                          std::initializer_list<std::string_view> words);

}  // namespace orvane
