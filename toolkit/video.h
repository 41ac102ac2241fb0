// The five video modes both editors offer, and the frame primitive.
#pragma once

#include <array>
#include <string_view>

#include "toolkit/display.h"

namespace toolkit {

struct VideoMode {
  std::string_view label;
  int screenKind;  // 0 colour text, 12 the 640 x 480 graphics mode as a text grid
  int columns;
  int rows;
};

// Indexed 1..5 through VideoModeRow(); index 0 is not a mode.
inline constexpr std::array<VideoMode, 5> VideoModes = {{
    {"80 x 25", 0, 80, 25},
    {"80 x 30", 12, 80, 30},
    {"80 x 43", 0, 80, 43},
    {"80 x 50", 0, 80, 50},
    {"80 x 60", 12, 80, 60},
}};

inline bool ValidVideoModeIndex(int index) { return index >= 1 && index <= 5; }
// Row `index` (1..5) of VideoModes; the index must be valid.
inline const VideoMode& VideoModeRow(int index) { return VideoModes[index - 1]; }
// Rows 2 and 5 are the graphics kind: foreground colour only, black background.
inline bool IsGraphicsMode(int index) { return index == 2 || index == 5; }

}  // namespace toolkit
