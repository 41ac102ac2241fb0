// The main screen of the scenario editor: a five-row status panel, the
// lines of one section (optionally only those of one house), a hint line,
// and a wait for one key, which the key table hands to its command. It also
// holds the three ways back to a fresh copy of the file: the first load,
// the re-read after a save or the external editor, and another file chosen
// with F1.
#pragma once

#include <string>
#include <string_view>

#include "scenedit/orvane_state.h"
#include "toolkit/keys.h"

namespace orvane {

// How a key of the main screen ended.
enum class MainKeyResult {
  kIgnored,     // not in the key table: the next key is read without redrawing
  kRedraw,      // the command ran: draw the screen again
  kEndSession,  // Esc and Y or Q: the program ends without saving
};

// --- The list ---

// Sort key of one listed line: for a line whose first comma is at character
// position 6 or later, the house field (between the first "=" and the first
// comma, from the start of the line when no "=" stands before that comma)
// followed by everything after the comma; for any other line the character 0
// followed by the whole line, so headings and short lines come first.
std::string ListSortKey(std::string_view line);

// Fills ListedLines/listCount with the lines of `currentSection` that the
// house filter takes (all lines for house 0, otherwise lines mentioning the
// house's name in any case), at most kMaxListedLines of them in document
// order, then sorts them by ListSortKey with a selection sort (the first
// of equal keys wins each position). listTotal counts every taken line.
void BuildListedLines(OrvaneState& state);

// --- Drawing ---

// Draws the status panel (rows 1 to 5), clearing the screen first.
void DrawStatusPanel(OrvaneState& state);

// The whole screen: video mode, window heights, status panel, the list with
// its pauses, the "Not in File" line and the hint line; the cursor is left
// after the hint line.
void Redraw(OrvaneState& state);

// --- Loading and saving ---

// Loads document.fileName and evaluates it. On the first entry the screen
// has just been cleared; later calls (ReRead) clear it first. Returns false
// when the file could not be read (the document and its name are then as
// they were before; the message has been shown). Throws FatalError when the
// evaluation meets a house section it cannot read, which ends the program.
bool LoadSequence(OrvaneState& state, bool firstEntry);
// Clears the screen and loads the file again (unsaved changes are lost).
bool ReRead(OrvaneState& state);
// Loads `fileName` (or an archive member) instead of the current file; when
// it cannot be read the error is shown and the current document, its name
// and its unsaved changes are kept.
bool LoadOtherFile(OrvaneState& state, const std::string& fileName);
bool LoadOtherFile(OrvaneState& state, const ScenarioPlace& place);

// Writes the document to its file or archive member (CR LF line ends,
// replacing the file or archive atomically) and prints "Saved". When the write fails the reason is
// shown, the document stays as it is and false is returned.
bool SaveScenarioFile(OrvaneState& state);

// Stores the settings in VORN2EDB.CFG. When the file cannot be written the
// reason is shown and false is returned; the editor goes on with the
// settings and the document as they are.
bool StoreEditorConfig(OrvaneState& state);

// --- The loop ---

// Carries out one key of the key table.
MainKeyResult DispatchKey(OrvaneState& state, toolkit::KeyCode key);

// The first load, then draw, read a key and dispatch it until the session
// ends. Returns the program's exit status.
int RunMainScreen(OrvaneState& state);

}  // namespace orvane
