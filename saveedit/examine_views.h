// The debug views of the raw record bytes (ExamineUnits, ExamineBuildings,
// declared with the other commands in saveedit/operations.h): one row per
// byte offset, one column per record, the user's note beside it. Every 22
// rows the listing pauses for a key: notes can be appended, the zero
// display switched, numbers converted, and the user's own research command
// run.
//
// Screen layout, counted from the bottom so that it holds in every video
// mode (R = rows of the screen; R = 25 in the 80 x 25 mode): the key legend
// stands on row R; the listing scrolls in rows 1..R-1, each new row written
// on row R-1; prompts stand on row R-2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/files.h"

namespace tavrik {

// The file holding the command the "\" key runs (one line), and the command
// used when that file is missing or its first line is blank.
inline constexpr std::string_view kExamineCommandFile = "VORN2ED.LL";
inline constexpr std::string_view kDefaultExamineCommand = "LL WORKON\\SCENH002.ini";

// The command the "\" key runs, as configured.
std::string ExamineCommand(const toolkit::FileSystem& files);

// Hexadecimal digits of a value, upper case, no prefix. A negative value
// shows its two's complement: in 16 bits when it fits there (-1 -> "FFFF"),
// else in 32 bits.
std::string HexDigits(std::int64_t value);

}  // namespace tavrik
