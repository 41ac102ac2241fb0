/*
 * Builds a scenario place's label, plain or with its archive, and a form cut to a given width.
 */
#include "scenedit/format/scenario_place.h"

namespace orvane {

std::string ScenarioPlace::Label() const {
  return InArchive() ? archive + ":" + name : name;
}

std::string ScenarioPlace::Label(std::size_t width) const {
  std::string label = Label();
  if (label.size() > width && InArchive()) {
    const std::size_t dot = archive.rfind('.');
    // Only a four-character extension is dropped: for "SCENARIO.PAK" the dot is at 8 and the size
    // is 12, so 12 - 8 is 4.
    if (dot != std::string::npos && archive.size() - dot == 4) {
      label = archive.substr(0, dot) + ":" + name;
    }
  }
  if (label.size() > width) label.resize(width);
  return label;
}

}  // namespace orvane
