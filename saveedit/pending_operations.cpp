// Placeholders for commands whose real definitions live in their own files.
//
// Each block below stands in for one command until its real definition is
// committed; the engineer who commits the real one deletes that block from
// this file in the same commit (and this file when it is empty). A
// placeholder only returns, as if the user had left the screen at once:
// the views and editors report the result of their Esc key so that the
// menu's loops end.
#include "saveedit/operations.h"

namespace tavrik {

}  // namespace tavrik
