#include "scenedit/map/map_picture.h"

#include "scenedit/operations.h"
#include "scenedit/orvane_state.h"
#include "toolkit/backends/headless.h"

namespace orvane {

MapPicture ComposeMapView(const ScenarioDocument& document, bool withTerrain) {
  // The editor itself draws the view, on the headless backend: the map is
  // entered as the main screen enters it, and the first key it waits for
  // ends the run.
  toolkit::HeadlessBackend backend;
  toolkit::Machine machine(backend, toolkit::FileSystem());
  OrvaneState state(machine);
  state.document = document;
  const EvaluationResult evaluated =
      EvaluateDocument(state.document, state.grid, state.houseFilter);
  if (evaluated.strange) {
    MapPicture failed;
    for (const std::string& line : evaluated.messages)
      failed.error += (failed.error.empty() ? "" : " ") + line;
    return failed;
  }
  CreateMapSprites(state);
  state.showTerrain = withTerrain;
  DrawMap(state);
  try {
    RunMap(state);
  } catch (const toolkit::ScriptExhausted&) {
    // The map waits for its first key: the view is complete.
  }
  return {toolkit::ComposeGraphicsScreen(machine.display), ""};
}

}  // namespace orvane
