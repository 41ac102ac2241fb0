// What orvane says about itself (--help, --version), its option table, and
// the file tools its options ask for.
#pragma once

#include <iosfwd>
#include <optional>

#include "toolkit/options.h"

namespace orvane {

const toolkit::ProgramInfo& OrvaneProgramInfo();

// Runs the file tool the options ask for (--map-png, --terrain, --check)
// on the operands, without a screen, and returns its exit status; nullopt
// when they ask for the editor.
std::optional<int> RunFileTool(const toolkit::ParsedOptions& options, std::ostream& out,
                               std::ostream& err);

}  // namespace orvane
