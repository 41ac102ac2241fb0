// Frame drawing shared by the screens.
#pragma once

#include "toolkit/console.h"

namespace toolkit {

// A box of double lines: "╔═..═╗" on row top, "║ .. ║" with a cleared
// interior on each row between, "╚═..═╝" on row bottom, in the current
// colours. Nothing past column right; the screen never scrolls; the cursor
// stays hidden.
void DrawDoubleFrame(Console& console, int top, int left, int bottom, int right);

}  // namespace toolkit
