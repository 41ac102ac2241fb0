// Editing unit entries without typing whole lines: one type into another
// for the listed house (F5), every listed unit into one type (A), the type
// of one chosen line (F9), any comma-separated value typed by the user
// (F10); and the two commands that show the document in the list window:
// the read-only viewer (F2) and the section sort (F4). The screen commands
// themselves are declared in operations.h; the rules they rest on are here.
#pragma once

#include <string>
#include <string_view>

#include "scenedit/format/scenario_document.h"
#include "scenedit/orvane_state.h"

namespace orvane {

// Upper-cases the text, then lowers every letter that does not start a
// word. A word starts at the beginning and after a blank, a double quote or
// one of . , \ / - + [ ] { } ( ); digits and other characters neither start
// nor end a word ("siege tank" -> "Siege Tank", "MCV" -> "Mcv",
// "2nd" -> "2Nd").
std::string CapitaliseWords(std::string_view text);

// Replaces one field in the UNITS lines (only line `chosenLine` when
// `searchText` is "?") whose text mentions house `houseFilter` (every line
// for 0). With "*" or "?" the field is the one after the line's first
// comma (the type); otherwise the first field anywhere in the line equal to
// `searchText` ignoring case with a comma on both sides. The field becomes
// CapitaliseWords(replaceText); a type field that ends the line is replaced
// up to the line's end. Nothing happens when either text is empty. Only
// replaces text, so the document needs no evaluation. Returns the number
// of lines changed.
int ReplaceTypeField(ScenarioDocument& document, std::string_view searchText,
                     std::string_view replaceText, int chosenLine, HouseId houseFilter);
// The same with the command state's searchText, replaceText, chosenLine
// and houseFilter.
int ReplaceTypeField(OrvaneState& state);

// Sorts lines first..last into ascending order comparing whole lines byte
// by byte as unsigned values (a line that is a prefix of another first).
void SortLineRange(ScenarioDocument& document, int first, int last);

// The section a line heads for the section sort: the first SectionId whose
// "[" + name + "]" equals the whole line ignoring case; 0 for none.
SectionId ExactHeadingSection(std::string_view line);

// Sorts the entries of the section whose heading is line `line` (see
// ExactHeadingSection; the line must be the heading the section table
// holds). Returns whether a section was sorted; the caller evaluates then.
bool SortSectionAtLine(ScenarioDocument& document, int line);

// Marker position reached by the keys of F9's cursor mode over M items:
// Left to M x 0.4, Right to M x 0.7333333 (rounded, kept within 1..M).
int CursorLeftTarget(int m);
int CursorRightTarget(int m);

}  // namespace orvane
