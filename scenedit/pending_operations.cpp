// PENDING: commands of the main screen's key table that are not built yet.
//
// Each definition below does nothing and returns, so its key leaves the
// scenario unchanged and the main screen simply redraws. When a command is
// built in its own file, its definition here is deleted.
#include "scenedit/operations.h"

namespace orvane {

// PENDING: map view.
void CreateMapSprites(OrvaneState&) {}
void DrawMap(OrvaneState&) {}
void RunMap(OrvaneState&) {}

}  // namespace orvane
