#include "scenedit/map/map_commands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "scenedit/document_history.h"
#include "scenedit/help_editor.h"
#include "scenedit/map/add_entries.h"
#include "scenedit/operations.h"
#include "toolkit/fatal.h"
#include "toolkit/list_window.h"

namespace orvane {
namespace {

namespace k = toolkit::keys;

constexpr int kTextColour = 15;
constexpr int kMoveMessageColumn = 60;
constexpr int kConcrete = 2;
constexpr int kRocketTurret = 10;
constexpr int kCannonTurret = 15;
constexpr int kWall = 16;
constexpr int kConcrete4 = 19;

void Evaluate(OrvaneState& state) {
  EvaluationResult result = EvaluateDocument(state.document, state.grid, state.houseFilter);
  if (result.strange) {
    std::string message;
    for (const std::string& line : result.messages) {
      message += message.empty() ? line : "\n" + line;
    }
    throw toolkit::FatalError(message);
  }
}

void PutPanel(OrvaneState& state, int row, int column, std::string_view text) {
  state.console().PutText(row, column, text, kTextColour, 0);
}

// An add that could not be made says why in the panel and waits for a key;
// the map and the document stay as they were.
void ShowRefusal(OrvaneState& state, const std::string& message) {
  ClearPanel(state);
  constexpr std::size_t kWidth = 22;
  int row = 2;
  std::size_t start = 0;
  while (start <= message.size() && row < 28) {
    std::size_t end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    const std::string part = message.substr(start, end - start);
    for (std::size_t at = 0; at < part.size() && row < 28; at += kWidth, ++row) {
      PutPanel(state, row, kPanelColumn, part.substr(at, kWidth));
    }
    start = end + 1;
  }
  PutPanel(state, row + 1, kPanelColumn, "Hit a key");
  state.console().GetKey();
  ClearPanel(state);
}

// After lines were added: evaluate, and repaint only the cursor cell.
void AfterAdd(OrvaneState& state, MapSession& session, const AddResult& result) {
  if (!result) {
    ShowRefusal(state, result.message);
    return;
  }
  Evaluate(state);
  session.cursor.MarkLeft();
}

void MoveCursor(MapSession& session, int rowStep, int columnStep) {
  const int row = session.cursor.row + rowStep;
  const int column = session.cursor.column + columnStep;
  if (row < 1 || row > kMapSide || column < 1 || column > kMapSide) return;
  session.cursor.MarkLeft();
  session.cursor.row = row;
  session.cursor.column = column;
}

void MouseOnMap(OrvaneState& state, MapSession& session) {
  const std::optional<toolkit::MouseEvent> mouse = state.machine.backend.TakeMouse();
  if (!mouse) return;
  switch (mouse->action) {
    case toolkit::MouseEvent::Action::kWheelUp:
      MoveCursor(session, -1, 0);
      break;
    case toolkit::MouseEvent::Action::kWheelDown:
      MoveCursor(session, 1, 0);
      break;
    case toolkit::MouseEvent::Action::kPress:
      if (mouse->button != 0) break;
      if (const std::optional<MapCellPosition> cell = MapCellAt(mouse->x, mouse->y)) {
        MoveCursor(session, cell->row - session.cursor.row, cell->column - session.cursor.column);
      }
      break;
  }
}

// Mouse reporting for as long as the map is shown.
class MouseReporting {
 public:
  explicit MouseReporting(toolkit::Backend& backend) : backend_(backend) {
    backend_.SetMouseReporting(true);
  }
  ~MouseReporting() { backend_.SetMouseReporting(false); }
  MouseReporting(const MouseReporting&) = delete;
  MouseReporting& operator=(const MouseReporting&) = delete;

 private:
  toolkit::Backend& backend_;
};

void ConvertToCurrentHouse(OrvaneState& state, MapSession& session) {
  // A line naming "ALL" could not be placed on the map again, so the
  // current house 0 converts nothing.
  if (session.currentHouse < 1 || session.currentHouse > 5) return;
  const int cell = session.cursor.Cell();
  const int line = state.grid.Record(cell).Fline;
  if (line <= 0) return;
  std::string text = state.document.Line(line);
  for (int house = 1; house <= 5; ++house) {
    const std::string_view name = HouseName[static_cast<std::size_t>(house)];
    const std::size_t at = text.find(name);
    if (at == std::string::npos) continue;
    text.replace(at, name.size(), HouseName[static_cast<std::size_t>(session.currentHouse)]);
    state.document.SetLine(line, text);
    state.grid.Cell(cell).Fwho = session.currentHouse;
    return;
  }
}

void DeleteEntry(OrvaneState& state, MapSession& session) {
  // A cell without an entry of its own names no line: nothing is removed.
  const int line = state.grid.Record(session.cursor.Cell()).Fline;
  if (line <= 0) return;
  if (!DeleteLine(state.document, line)) return;
  Evaluate(state);
  session.cursor.MarkLeft();
}

void AddGeneralEntry(OrvaneState& state, MapSession& session, int structure) {
  const int cell = session.cursor.Cell();
  const GeneralLookup lookup = FindGeneral(state.document, cell);
  if (lookup.found) {
    ClearPanel(state);
    PutPanel(state, 2, kPanelColumn, "Overide the Current");
    PutPanel(state, 3, kPanelColumn, "Building in General?");
    PutPanel(state, 4, kPanelColumn, "(Y/N):");
    const toolkit::KeyCode answer = state.console().GetKey();
    if (answer != 'Y' && answer != 'y') {
      // The panel is rewritten from column 59 only, so the question's first
      // column would stay behind as stray letters.
      ClearPanel(state);
      return;
    }
  }
  const AddResult result = AddGeneral(state.document, cell, structure, session.currentHouse,
                                      lookup.found ? lookup.foundLine : 0, lookup.lastGeneralLine);
  AfterAdd(state, session, result);
  ClearPanel(state);
}

std::string PickerRow(int number, std::string_view name) {
  std::string text = std::to_string(number);
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text + "\xC4" + std::string(name);
}

void PickAndAdd(OrvaneState& state, MapSession& session, bool structures) {
  ClearPanel(state);
  toolkit::ListWindowParams params;
  params.geometry = {2, 60, 20, 1, 20};
  params.count = structures ? kStructureTypeCount - 1 : kUnitNameCount - 1;
  params.currentRow = std::clamp(state.mapPickerRow, 1, params.count);
  params.foreground = 7;
  params.background = 9;
  params.graphicsMode = true;
  params.rowText = [structures](int item) {
    return PickerRow(item, structures ? StructureType[static_cast<std::size_t>(item)].name
                                      : UnitName[static_cast<std::size_t>(item)]);
  };
  const toolkit::ListWindowResult picked = toolkit::ListWindow(state.console(), params);
  if (picked.chosen) {
    state.mapPickerRow = picked.index;
    const int cell = session.cursor.Cell();
    AfterAdd(state, session,
             structures ? AddStructure(state.document, cell, picked.index, session.currentHouse)
                        : AddUnit(state.document, picked.index, cell, session.currentHouse));
  }
  // The list window clears the whole screen when it closes, so the map is
  // drawn again rather than left blank until "*".
  DrawMap(state);
  ClearPanel(state);
}

void AddTurret(OrvaneState& state, MapSession& session, int structure) {
  AfterAdd(state, session,
           AddStructure(state.document, session.cursor.Cell(), structure, session.currentHouse));
}

void Move(OrvaneState& state, MapSession& session) {
  if (session.moving) {
    for (int row = 1; row <= 3; ++row) {
      PutPanel(state, row, kMoveMessageColumn, std::string(19, ' '));
    }
  }
  const int cell = session.cursor.Cell();
  const int line = state.grid.Record(cell).Fline;
  if (line == 0 && session.moving) {
    // Put the entry down here.
    session.moving = false;
    const int source = session.moveSource;
    const int sourceLine = state.grid.Record(source).Fline;
    const std::string text = state.document.Line(sourceLine);
    // The position is found again in the line as it is now, so a line
    // changed since the move began (a house converted) is still rewritten
    // at its position field.
    const MoveFields fields = ReadMoveFields(text);
    if (sourceLine <= 0 || !fields.ok) return;
    state.document.SetLine(sourceLine, text.substr(0, fields.positionStart) + std::to_string(cell) +
                                           text.substr(fields.positionEnd));
    state.grid.Exchange(source, cell);
    state.grid.Cell(cell).Fpart = static_cast<std::int16_t>(cell);
    if (state.grid.Record(cell).Fsize1 > 1) Evaluate(state);
    DrawMap(state);
    return;
  }
  if (line == 0) return;
  if (session.moving) {
    // A press on another entry cancels the move.
    session.moving = false;
    return;
  }
  // A line without a position field (a general entry) cannot be moved.
  const MoveFields fields = ReadMoveFields(state.document.Line(line));
  if (!fields.ok) return;
  session.moving = true;
  session.moveSource = cell;
  const std::string& text = state.document.Line(line);
  PutPanel(state, 1, kMoveMessageColumn, "Moving");
  PutPanel(state, 2, kMoveMessageColumn, fields.type);
  PutPanel(state, 3, kMoveMessageColumn,
           "From Location:" +
               text.substr(fields.positionStart, fields.positionEnd - fields.positionStart));
}

void Help(OrvaneState& state) {
  state.console().ApplyVideoMode(1, 7, 9);
  ShowHelp(state, "MAPHELP");
  DrawMap(state);
}

}  // namespace

MoveFields ReadMoveFields(const std::string& line) {
  MoveFields fields;
  const std::size_t first = line.find(',');
  if (first == std::string::npos) return fields;
  const std::size_t second = line.find(',', first + 1);
  if (second == std::string::npos) return fields;
  const std::size_t third = line.find(',', second + 1);
  if (third == std::string::npos) return fields;
  fields.ok = true;
  fields.type = line.substr(first + 1, second - first - 1);
  fields.positionStart = third + 1;
  const std::size_t end = line.find(',', fields.positionStart);
  fields.positionEnd = end == std::string::npos ? line.size() : end;
  return fields;
}

MapSession StartMapSession(const OrvaneState& state) {
  MapSession session;
  session.currentHouse = state.houseFilter;
  return session;
}

namespace {

bool MapCommand(OrvaneState& state, MapSession& session, toolkit::KeyCode key) {
  switch (key) {
    case k::kUp:
      MoveCursor(session, -1, 0);
      break;
    case k::kDown:
      MoveCursor(session, 1, 0);
      break;
    case k::kLeft:
      MoveCursor(session, 0, -1);
      break;
    case k::kRight:
      MoveCursor(session, 0, 1);
      break;
    case '8':
    case k::kPgUp:
      MoveCursor(session, -10, 0);
      break;
    case '2':
    case k::kPgDn:
      MoveCursor(session, 10, 0);
      break;
    case '4':
    case k::kCtrlLeft:
      MoveCursor(session, 0, -10);
      break;
    case '6':
    case k::kCtrlRight:
      MoveCursor(session, 0, 10);
      break;
    case k::kAltH:
      session.currentHouse = static_cast<HouseId>(session.currentHouse + 1);
      if (session.currentHouse > 5) session.currentHouse = 1;
      break;
    case k::kBackspace:
      ConvertToCurrentHouse(state, session);
      break;
    case k::kDel:
      DeleteEntry(state, session);
      break;
    case k::kAltC:
      AddGeneralEntry(state, session, kConcrete);
      break;
    case k::kAltG:
      AddGeneralEntry(state, session, kConcrete4);
      break;
    case k::kAltW:
      AddGeneralEntry(state, session, kWall);
      break;
    case k::kAltB:
      PickAndAdd(state, session, true);
      break;
    case k::kAltU:
      PickAndAdd(state, session, false);
      break;
    case k::kAltT:
      AddTurret(state, session, kCannonTurret);
      break;
    case k::kAltR:
      AddTurret(state, session, kRocketTurret);
      break;
    case 'M':
    case 'm':
      Move(state, session);
      break;
    case '*':
      DrawMap(state);
      break;
    case 'T':
    case 't':
      state.showTerrain = !state.showTerrain;
      DrawMap(state);
      break;
    case '?':
      Help(state);
      break;
    case k::kMouse:
      MouseOnMap(state, session);
      break;
    case k::kEsc:
    case k::kWindowClose:
      return false;
    default:
      break;
  }
  return true;
}

// Ctrl-Z / Ctrl-Y: the lines and the grid as they were and the whole map
// drawn from them; the panel shows the note until the next key. A move in
// progress is cancelled, as its entry may no longer stand where it began.
void StepHistory(OrvaneState& state, MapSession& session, toolkit::KeyCode key) {
  if (!UndoOrRedo(state, key)) return;
  session.moving = false;
  session.cursor.MarkLeft();
  DrawMap(state);
}

// Keys that move the cursor, change the current house or draw the map again
// change no line, so they leave the history alone without comparing lines.
bool ChangesNoLine(toolkit::KeyCode key) {
  switch (key) {
    case k::kUp:
    case k::kDown:
    case k::kLeft:
    case k::kRight:
    case '8':
    case '2':
    case '4':
    case '6':
    case k::kPgUp:
    case k::kPgDn:
    case k::kCtrlLeft:
    case k::kCtrlRight:
    case k::kAltH:
    case '*':
    case 'T':
    case 't':
    case k::kMouse:
    case k::kEsc:
    case k::kWindowClose:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool MapKey(OrvaneState& state, MapSession& session, toolkit::KeyCode key) {
  state.historyNote.clear();
  if (IsHistoryKey(key)) {
    StepHistory(state, session, key);
    return true;
  }
  if (ChangesNoLine(key)) return MapCommand(state, session, key);
  StepMark mark = BeginStep(state);
  const bool stay = MapCommand(state, session, key);
  EndStep(state, std::move(mark), MapKeyLabel(key));
  return stay;
}

void RunMap(OrvaneState& state) {
  const MouseReporting mouse(state.machine.backend);
  MapSession session = StartMapSession(state);
  RedrawCursorAndPanel(state, session.cursor, session.currentHouse);
  for (;;) {
    // Shift with an arrow moves 10 cells, as the keypad's digits do.
    const toolkit::KeyCode key = state.console().GetKey(toolkit::Console::ShiftedArrows::kAsDigits);
    if (!MapKey(state, session, key)) return;
    RedrawCursorAndPanel(state, session.cursor, session.currentHouse);
  }
}

}  // namespace orvane
