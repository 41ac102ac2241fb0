// The key loop of the map view and its commands: moving the cursor, the
// house that new objects belong to, adding units, structures and general
// entries on the cursor cell, converting, deleting and moving the entry
// under the cursor. Every change goes through the document's lines; the
// grid is evaluated again after lines are added, removed or moved.
#pragma once

#include <cstdint>

#include "scenedit/map/map_view.h"
#include "scenedit/orvane_state.h"
#include "toolkit/keys.h"

namespace orvane {

// State of one stay in the map; it starts afresh every time the map is
// entered, so leaving the map cancels a move in progress.
struct MapSession {
  MapCursor cursor;
  HouseId currentHouse = 0;  // owner of everything added
  bool moving = false;       // a move waits for its target cell
  int moveSource = 0;        // cell of the entry being moved
};

// A session as RunMap starts it: cursor on cell 1, the main screen's house.
MapSession StartMapSession(const OrvaneState& state);

// Carries out one key of the map loop (without the panel redraw that
// follows every key). False for Esc, which leaves the map. keys::kMouse
// takes the backend's mouse event: a left click on a map cell moves the
// cursor there, a wheel step moves it one row up or down; the keys do
// the same and everything else.
bool MapKey(OrvaneState& state, MapSession& session, toolkit::KeyCode key);

// The fields a move reads from an entry line "ID007=Ordos,Quad,256,700,64,...":
// the type (between the first and second comma) and where the position lies
// (from after the third comma up to the next comma or the end), as 0-based
// offsets. `ok` is false for a line with fewer than three commas, such as a
// general entry.
struct MoveFields {
  bool ok = false;
  std::string type;
  std::size_t positionStart = 0;
  std::size_t positionEnd = 0;
};
MoveFields ReadMoveFields(const std::string& line);

}  // namespace orvane
