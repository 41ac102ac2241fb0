/*
 * Draws the editor's fixed screens from the program-wide state: the main menu, the start-up banner
 * and the list editors' key-help panel. Every heading and menu line goes through CentreInFill,
 * which returns a line of exactly the requested width. DrawMainMenu applies the video mode first,
 * so ScreenRows is current when the status line is placed on the last row. DrawEditorHelp also
 * uses ScreenRows, for the height of its frame and to decide whether the extra line fits.
 */
#include "saveedit/screens.h"

#include <algorithm>
#include <array>

#include "toolkit/frame.h"
#include "toolkit/text.h"
#include "toolkit/video.h"

namespace tavrik {

namespace {

// Indexed by sort mode 0..8, the same range the menu's Alt-1 and Alt-2 cycle through. Building
// modes 5 to 8 are labelled N/A.
constexpr std::array<const char*, 9> kUnitSortLabels = {
    " Original",      " Sequence1",       " Sequence2",     " House/Seq1",     " House/Name/S1",
    " Type/House/S1", " #5+House on Top", " House2/House3", " Hits/House/Type"};
constexpr std::array<const char*, 9> kBuildingSortLabels = {
    " Original", " House", " House on Top", " House/Name", " Hits", " N/A", " N/A", " N/A", " N/A"};

constexpr const char* kStatusText = "tavrik - save game editor for Vorn ][";

// Prints a row whose text comes from a file or the command line: every byte
// shows as its glyph (a CR or LF in a comment must not break the menu into
// extra rows) and the text ends at column 80 instead of wrapping.
void PrintRowAsGlyphs(toolkit::Console& con, std::string_view text) {
  con.PutText(con.CursorRow(), con.CursorColumn(), text);
  con.NewLine();
}

}  // namespace

std::string CentreInFill(int width, std::string_view text, std::string_view fill) {
  // A zero or negative width gives an empty line.
  if (width <= 0) return "";
  // An empty fill pads with blanks.
  std::string line(static_cast<std::size_t>(width), fill.empty() ? ' ' : fill.front());
  int n = std::min(static_cast<int>(text.size()), width);
  // Example: width 80 and the 21-character "- Save Game Section -" give start 81/2 − 21/2 = 40 −
  // 10 = 30. The text then fills positions 30 to 50.
  int start = (width + 1) / 2 - n / 2;
  // The clamp is needed when n equals an even width: width 2 and n 2 give 1 − 1 = 0.
  if (start < 1) start = 1;
  // Since start − 1 + n never exceeds width, the replacement keeps the line exactly width
  // characters long.
  line.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n), text.substr(0, n));
  return line;
}

std::string UnitSortLabel(int mode) {
  // A mode outside 0..8, for example from a settings file, shows no label rather than indexing
  // past the table.
  return mode >= 0 && mode <= 8 ? kUnitSortLabels[mode] : "";
}

std::string BuildingSortLabel(int mode) {
  return mode >= 0 && mode <= 8 ? kBuildingSortLabels[mode] : "";
}

void ApplyVideoMode(TavrikState& state) {
  state.console().ApplyVideoMode(state.VideoModeIndex, state.ScreenForeground,
                                 state.ScreenBackground);
  // The row count is read back from the console after the switch; DrawMainMenu and DrawEditorHelp
  // both use it.
  state.ScreenRows = static_cast<std::int16_t>(state.console().ScreenRows());
}

void DrawMainMenu(TavrikState& state) {
  toolkit::Console& con = state.console();
  const int bg = state.ScreenBackground;
  const bool debug = state.DebugMode != 0;
  // The mode is applied on every redraw, so a change from Alt-V or from the quit dialogue shows at
  // once.
  ApplyVideoMode(state);
  con.Color(state.ScreenForeground, bg);
  con.Cls();

  con.Color(14, bg);
  con.PrintLine(CentreInFill(80, "- Save Game Section -", "\xC4"));
  if (debug) {
    con.Color(11, bg);
    con.PutText(2, 65,
                std::string("Debug Mode") + (state.ExternalViewer ? "\xB3"
                                                                    "ED"
                                                                  : "   "));
    // PutText writes at a fixed place; Locate puts the cursor back at the start of row 2, so the
    // save-game row prints where it does outside debug mode.
    con.Locate(2, 1);
  }
  con.Color(14, bg);
  PrintRowAsGlyphs(con, "   Save Game:" + state.SaveFileName);
  PrintRowAsGlyphs(con, "Game Comment:" + state.GameComment);

  con.Color(13, bg);
  con.PrintLine(CentreInFill(80, "- Equipment Section -", "\xC4"));
  con.PrintLine("[Alt-1]       Initial Sort Mode: [" + toolkit::NumberDigits(state.UnitSortMode) +
                "]" + UnitSortLabel(state.UnitSortMode));
  con.PrintLine(std::string("[Alt-W]  View Extra Data Window: ") +
                (state.ExtraDataWindow ? "True " : "False"));
  con.PrintLine(CentreInFill(80, "F2 / E \xCD Edit Units", "\xB0"));
  if (debug) con.PrintLine(CentreInFill(80, "X \xCD Examine Units", "\xB0"));

  con.Color(12, bg);
  con.PrintLine(CentreInFill(80, "Building Section", "\xC4"));
  con.PrintLine("[Alt-2]       Initial Sort Mode: [" +
                toolkit::NumberDigits(state.BuildingSortMode) + "]" +
                BuildingSortLabel(state.BuildingSortMode));
  con.PrintLine(CentreInFill(80, "F3 / R \xCD Edit Buildings", "\xB0"));
  if (debug) con.PrintLine(CentreInFill(80, "D \xCD Examine Buildings", "\xB0"));

  con.Color(state.ScreenForeground, bg);
  con.PrintLine(CentreInFill(80, "General Section", "\xC4"));
  con.Print("[Alt-H]                   House: [" + toolkit::NumberDigits(state.SelectedHouse) +
            "] ");
  // HouseColours has five entries, so the name and colour appear only for houses 0..4; any other
  // value shows the number alone.
  if (state.SelectedHouse >= 0 && state.SelectedHouse <= 4) {
    con.Color(state.HouseColours[state.SelectedHouse], bg);
    con.Print(HouseName(state, state.SelectedHouse));
  }
  con.NewLine();
  con.Color(state.ScreenForeground, bg);
  // A mode index the video table does not accept shows no label.
  std::string modeLabel = toolkit::ValidVideoModeIndex(state.VideoModeIndex)
                              ? std::string(toolkit::VideoModeRow(state.VideoModeIndex).label)
                              : std::string();
  con.PrintLine("[Alt-V]              Video Mode: [" + toolkit::NumberDigits(state.VideoModeIndex) +
                "] " + modeLabel);
  for (const char* text :
       {"CTRL-S \xCD Save Configuration", "S \xCD Save File", "F1 / L \xCD Load File",
        "Q \xCD Quit Program", "? \xCD Help From Whatever Menu",
        "Shift/Normal F9 = Min/Max All of House's Units",
        "Shift/Normal F10 = Min/Max All of House's Buildings", "F12=Config Menu"}) {
    con.PrintLine(CentreInFill(80, text, "\xB0"));
  }
  con.PrintLine(std::string(80, '='));

  con.Color(11, bg);
  // The status line goes on the last row of the current mode. A pending note replaces the default
  // text.
  con.Locate(state.ScreenRows, 1);
  con.Print(CentreInFill(80, state.StatusNote.empty() ? kStatusText : state.StatusNote, "\xF0"));
  con.Color(state.ScreenForeground, bg);
}

void DrawBanner(TavrikState& state) {
  toolkit::Console& con = state.console();
  con.Locate(1, 1);
  for (const char* line : {
           "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
           "\xCD\xCD\xCD\xCD\xCD\xBB",
           "\xBA  tavrik                 \xBA",
           "\xBA  Save game editor for   \xBA",
           "\xBA  Vorn ][: units and     \xBA",
           "\xBA  buildings, hit points  \xBA",
           "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
           "\xCD\xCD\xCD\xCD\xCD\xBC",
       }) {
    con.PrintLine(line);
  }
}

void DrawEditorHelp(TavrikState& state) {
  toolkit::Console& con = state.console();
  // Row 1 and row ScreenRows − 1 are the frame's borders, and column 56 is its left edge. The text
  // is written from column 57, 23 characters wide.
  toolkit::DrawDoubleFrame(con, 1, 56, state.ScreenRows - 1, 80);
  struct Line {
    const char* text;
    const char* fill;
  };
  static const Line kLines[] = {
      {"Vorn ][ Editor Help", "\xFA"},     {"", "\xCD"},
      {"Arrow Keys = Move", "\xFA"},       {"Left/Right = Position", "\xFA"},
      {"Home/End = Top/Bottom", "\xFA"},   {"[A/C]-E=Type Manually", "\xFA"},
      {"[A/C]-C=Type Picklist", "\xFA"},   {"[A/C]-H=Edit House", "\xFA"},
      {"[Enter]/[Ctrl-Enter]=", "\xFA"},   {"Edit Hits/Tagged Hits", "\xFA"},
      {"M/N=Max/Min Current", "\xFA"},     {"Alt-M/N=Max/Min Tagged", "\xFA"},
      {"Alt-R=Tags House", "\xFA"},        {"Ctrl-T/U=Tag/Untag All", "\xFA"},
      {"Alt-T=Tags TYPE @ House", "\xFA"}, {"T/U=Tag/Untag", "\xFA"},
      {"0-8 = Change Sort", "\xFA"},       {"Alt 1-3=Change Video", "\xFA"},
      {"V=Toggle Help/Debug", "\xFA"},     {"Where [A/C] are used:", "\xFA"},
      {"[A/C]=Alt / Ctrl", "\xFA"},        {"Alt=Indiv., Ctrl=Tagged", "\xFA"},
  };
  // The 22 lines take rows 2 to 23, leaving row at 24. The undo line therefore needs ScreenRows ≥
  // 26, and on a 25-row screen it is left out.
  int row = 2;
  for (const Line& line : kLines) con.PutText(row++, 57, CentreInFill(23, line.text, line.fill));
  // The taller screens have room inside the frame for one more line.
  if (row <= state.ScreenRows - 2)
    con.PutText(row, 57, CentreInFill(23, "Ctrl-Z/Y=Undo/Redo", "\xFA"));
}

}  // namespace tavrik
