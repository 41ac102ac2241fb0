// The map view of a scenario as one picture, without a screen: the view as
// it looks on entering the map from the main screen right after start-up
// (the document evaluated with the start-up house filter, the whole map
// drawn, the cursor on cell 1 with its panel, the current house as the
// evaluation leaves it).
#pragma once

#include <optional>
#include <string>

#include "scenedit/format/scenario_document.h"
#include "toolkit/picture.h"

namespace orvane {

struct MapPicture {
  std::optional<toolkit::Picture> picture;
  std::string error;  // why there is no picture: the evaluation's messages
};

// `document` holds the loaded lines (LoadDocument); it is not changed.
// `withTerrain` shows the terrain under the map, as T does in the map.
// Throws toolkit::FontError when the console fonts are missing.
MapPicture ComposeMapView(const ScenarioDocument& document, bool withTerrain = false);

}  // namespace orvane
