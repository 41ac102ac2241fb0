#include "scenedit/house_settings.h"

#include <string>

#include "scenedit/format/scenario_text.h"
#include "scenedit/main_screen.h"
#include "scenedit/operations.h"
#include "toolkit/fatal.h"
#include "toolkit/text.h"

namespace orvane {
namespace {

HouseSettings& HouseOf(ScenarioDocument& document, std::int16_t house) {
  return document.houses[static_cast<std::size_t>(house)];
}

// Evaluates the document after lines moved. A house section the evaluation
// cannot read ends the program, as it does on the main screen.
void EvaluateOrStop(OrvaneState& state) {
  EvaluationResult result = EvaluateDocument(state.document, state.grid, state.houseFilter);
  if (result.strange) {
    std::string message;
    for (const std::string& line : result.messages) {
      message += message.empty() ? line : "\n" + line;
    }
    throw toolkit::FatalError(message);
  }
}

// Shows why a command was refused and waits for a key.
void ShowRefusal(OrvaneState& state, const std::string& message) {
  toolkit::Console& console = state.console();
  if (console.CursorColumn() != 1) console.NewLine();
  console.PrintLine(message);
  // Only the stock is left as it was: F3 has given the human player's
  // limits before the rebuild.
  console.Print("The CHOAM section was not changed. Hit a key to go back to the editor");
  console.WaitAnyKey();
}

// One limit of the CONFIG panel: the value now, then the prompt; an answer
// other than 0 becomes the value.
void AskLimit(toolkit::Console& console, std::string_view label, std::string_view prompt,
              std::int16_t& value) {
  console.PrintLine(std::string(label) + toolkit::NumberItem(value));
  const std::int16_t answer = console.InputInt16(prompt, /*questionMark=*/false);
  if (answer != 0) value = answer;
}

// The preparation sequences share their start: the CHOAM stock, the UNITS
// list of the human house and the human player's limits.
bool PrepareChoamAndLimits(OrvaneState& state) {
  if (!RebuildChoam(state)) return false;
  state.currentSection = kSectionUnits;
  state.houseFilter = state.document.humanHouse;
  ApplyHumanLimits(state);
  return true;
}

}  // namespace

std::string ChoamStockLine(std::string_view name, std::int16_t count) {
  return std::string(name) + "=" + std::to_string(count);
}

std::string CreditsLine(std::int16_t value) {
  return "Credits=" + std::to_string(value);
}

std::string MaxUnitLine(std::int16_t value) {
  return "MaxUnit=" + std::to_string(value);
}

DocumentResult RebuildChoamLines(ScenarioDocument& document, std::int16_t count) {
  const SectionInfo& choam = document.sections[kSectionChoam];
  const bool append = !document.choamPresent;
  const int oldStock = append ? 0 : choam.lastLine - choam.headerLine;
  const int growth = (append ? 2 : 0) + static_cast<int>(kChoamStockNames.size()) - oldStock;
  if (auto refusal = CheckRoom(document, growth)) return {false, *refusal};

  int headerLine = choam.headerLine;
  int lastLine = choam.lastLine;
  if (append) {
    const int position = document.lineCount + 1;
    if (DocumentResult inserted = InsertLines(document, position, 2); !inserted) return inserted;
    document.SetLine(position, "[CHOAM]");
    document.SetLine(position + 1, "");
    headerLine = position;
    lastLine = position;
  }
  for (int i = 0; i < lastLine - headerLine; ++i) DeleteLine(document, headerLine + 1);
  const int count18 = static_cast<int>(kChoamStockNames.size());
  if (DocumentResult inserted = InsertLines(document, headerLine + 1, count18); !inserted) {
    return inserted;  // not reached: the room was checked above
  }
  for (int i = 0; i < count18; ++i) {
    document.SetLine(headerLine + 1 + i,
                     ChoamStockLine(kChoamStockNames[static_cast<std::size_t>(i)], count));
  }
  return {};
}

bool ApplyHumanLimitsTo(ScenarioDocument& document, std::int16_t house, std::int16_t credits,
                        std::int16_t maxUnit) {
  if (house < kHouseAtreides || house > kHouseSardaukar) return false;
  HouseSettings& settings = HouseOf(document, house);
  if (UpperTrimmed(settings.brain) != "HUMAN") return false;
  if (settings.quota == 0) {
    settings.credits = credits;
    if (settings.creditsLine != 0) document.SetLine(settings.creditsLine, CreditsLine(credits));
  }
  settings.maxUnit = maxUnit;
  if (settings.maxUnitLine != 0) document.SetLine(settings.maxUnitLine, MaxUnitLine(maxUnit));
  return true;
}

// C. The held value of the listed house changes, and its Credits line when
// it has one; no line is added. House 0 ("ALL") is no house of the file and
// keeps its all-zero settings: the answer is asked for and dropped.
void SetHouseCredits(OrvaneState& state) {
  toolkit::Console& console = state.console();
  console.NewLine();
  const std::int16_t answer = console.InputInt16("New Credits for Player:", false);
  if (answer == 0 || state.houseFilter == kHouseAll) return;
  HouseSettings& house = HouseOf(state.document, state.houseFilter);
  house.credits = answer;
  if (house.creditsLine != 0) state.document.SetLine(house.creditsLine, CreditsLine(answer));
}

// U: as C for MaxUnit.
void SetHouseMaxUnits(OrvaneState& state) {
  toolkit::Console& console = state.console();
  console.NewLine();
  const std::int16_t answer = console.InputInt16("New Max Units for Player:", false);
  if (answer == 0 || state.houseFilter == kHouseAll) return;
  HouseSettings& house = HouseOf(state.document, state.houseFilter);
  house.maxUnit = answer;
  if (house.maxUnitLine != 0) state.document.SetLine(house.maxUnitLine, MaxUnitLine(answer));
}

bool RebuildChoam(OrvaneState& state) {
  DocumentResult rebuilt = RebuildChoamLines(state.document, state.config.maxChoam);
  if (!rebuilt) {
    ShowRefusal(state, "CHOAM not rebuilt: " + rebuilt.message);
    return false;
  }
  state.console().Cls();
  EvaluateOrStop(state);
  return true;
}

void ApplyHumanLimits(OrvaneState& state) {
  ApplyHumanLimitsTo(state.document, state.houseFilter, state.config.maxCredits,
                     state.config.maxUnits);
}

void EditLimitsPanel(OrvaneState& state) {
  toolkit::Console& console = state.console();
  EditorConfig& config = state.config;
  console.Cls();
  console.PrintLine("CONFIG");
  console.PrintLine();
  AskLimit(console, "    Max Choam Now:", "  Input Max Choam:", config.maxChoam);
  AskLimit(console, "  Max Credits Now:", "Input Max Credits:", config.maxCredits);
  AskLimit(console, "    Max Units Now:", "  Input Max Units:", config.maxUnits);
  console.PrintLine("    Current Editor:" + config.editorCommand);
  // An answer of blanks only is taken as Enter alone: a blank command would
  // make the external-editor key run the scenario's file name instead.
  std::string editor = console.InputText(" Input New Editor:", /*questionMark=*/false);
  if (!IsBlankLine(editor)) config.editorCommand = std::move(editor);
}

bool QuickPreparation(OrvaneState& state) {
  if (!PrepareChoamAndLimits(state)) return false;
  return SaveScenarioFile(state);
}

bool FullPreparation(OrvaneState& state) {
  if (!PrepareChoamAndLimits(state)) return false;
  RemoveWallsAndConcrete(state);
  RemoveWordLines(state, "TURRET");
  const bool saved = SaveScenarioFile(state);
  // The removals moved lines: the main screen shown after a failed save, or
  // when the file picker is left without a choice, must list the document
  // as it now is.
  EvaluateOrStop(state);
  return saved;
}

}  // namespace orvane
