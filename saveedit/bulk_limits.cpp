/*
 * Implements the bulk hit-point commands and the dialog for their four values. SetHouseHits picks
 * a section and one of the four stored values, then ReportAndSet lists that section and overwrites
 * the hit points of the selected house's records. EditLimits asks for the four values in turn,
 * parsing each answer with LimitValue. The values it changes are the ones SetHouseHits reads
 * later.
 */
#include "saveedit/bulk_limits.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "toolkit/text.h"

namespace tavrik {
namespace {

// Unit types above 30 and building types above 18 print an empty name instead of indexing past the
// name tables.
std::string TypeNameForReport(const TavrikState& state, bool units, int type) {
  if (units) return type <= 30 ? state.UnitTypeNames[type] : std::string();
  return type <= 18 ? state.BuildingNames[type] : std::string();
}

// Lists every record of a section in file order and sets the hit points of
// those that qualify, pausing after every screenful.
template <typename Record>
void ReportAndSet(TavrikState& state, Section<Record>& section, bool units, std::int16_t value) {
  toolkit::Console& console = state.console();
  // Clamping to kMaxSlots keeps the loop inside the slot table even when the section's count is
  // larger.
  const int count = std::min<int>(section.count, kMaxSlots);
  // With 25 screen rows the pause comes after records 21, 42 and so on; a screen of 4 rows or
  // fewer never pauses.
  const int pageRows = state.ScreenRows - 4;
  for (int k = 1; k <= count; ++k) {
    Record& r = section.EditCopy[k];
    const std::string typeName = TypeNameForReport(state, units, r.TypeNum());
    console.Print(toolkit::FormatUsing("###", k) + " ] " + toolkit::FitWidth(typeName, 20) +
                  toolkit::FitWidth(HouseName(state, r.HouseID0()), 20) +
                  toolkit::FormatUsing("##,###", r.Hits()) + " ");
    // Units of a type without a known name are left alone.
    const bool qualifies =
        r.HouseID0() == state.SelectedHouse && !(units && typeName == state.UnnamedTypeLabel);
    if (qualifies) {
      console.PrintLine(" >>\xAF\xAF " + toolkit::NumberDigits(value));
      r.SetHits(value);
    } else {
      console.NewLine();
    }
    if (pageRows > 0 && k % pageRows == 0) {
      console.PrintLine("Hit a key");
      console.WaitAnyKey();
    }
  }
}

}  // namespace

std::optional<std::int16_t> LimitValue(std::string_view answer) {
  std::string number;
  std::size_t i = 0;
  while (i < answer.size() && answer[i] == ' ') ++i;
  if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) number += answer[i++];
  bool digits = false;
  while (i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i]))) {
    number += answer[i++];
    digits = true;
  }
  if (i < answer.size() && answer[i] == '.') {
    number += answer[i++];
    while (i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i]))) {
      number += answer[i++];
      digits = true;
    }
  }
  // An answer with no digits at all, such as "abc" or "+.", stores 0 rather than being refused.
  if (!digits) return std::int16_t{0};
  // A 'd' or 'D' is taken as the exponent letter and rewritten to 'e' for strtod. An exponent
  // letter with no digits after it is dropped, so "1.5e" reads as 1.5 and rounds to 2.
  if (i < answer.size() &&
      (answer[i] == 'e' || answer[i] == 'E' || answer[i] == 'd' || answer[i] == 'D')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < answer.size() && (answer[j] == '+' || answer[j] == '-')) exponent += answer[j++];
    bool expDigits = false;
    while (j < answer.size() && std::isdigit(static_cast<unsigned char>(answer[j]))) {
      exponent += answer[j++];
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  // Under the default rounding mode, "2.5" gives 2 and "3.5" gives 4.
  const double value = std::nearbyint(std::strtod(number.c_str(), nullptr));  // halves to even
  // The negated range test also refuses infinity: "1e400" overflows strtod to infinity and returns
  // nullopt, as does "40000".
  if (!(value >= -32768.0 && value <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

void SetHouseHits(TavrikState& state, HouseHitsTarget which) {
  toolkit::Console& console = state.console();
  console.Cls();
  const std::string prefix = which == HouseHitsTarget::kMinUnit ? " x   " : "  x   ";
  console.PrintLine(prefix + toolkit::FitWidth("Type", 20) + toolkit::FitWidth("House", 20) +
                    toolkit::FitWidth("Hits___", 7));
  switch (which) {
    case HouseHitsTarget::kMaxUnit:
      ReportAndSet(state, state.game.units, true, state.MaxUnit);
      break;
    case HouseHitsTarget::kMinUnit:
      ReportAndSet(state, state.game.units, true, state.MinUnit);
      break;
    case HouseHitsTarget::kMaxBuilding:
      ReportAndSet(state, state.game.buildings, false, state.MaxBuilding);
      break;
    case HouseHitsTarget::kMinBuilding:
      ReportAndSet(state, state.game.buildings, false, state.MinBuilding);
      break;
  }
}

void EditLimits(TavrikState& state) {
  toolkit::Console& console = state.console();
  console.Cls();
  struct Limit {
    const char* now;
    const char* ask;
    std::int16_t* value;
  };
  const Limit limits[] = {
      {"Minimum Building is NOW:", "Enter New Number for Minimum Building:", &state.MinBuilding},
      {"Maximum Building is NOW:", "Enter New Number for Maximum Building:", &state.MaxBuilding},
      {"Minimum Unit is NOW:", "Enter New Number for Minimum Unit:", &state.MinUnit},
      {"Maximum Unit is NOW:", "Enter New Number for Maximum Unit:", &state.MaxUnit},
  };
  for (const Limit& limit : limits) {
    console.PrintLine(std::string(limit.now) + toolkit::NumberItem(*limit.value));
    const std::string answer = console.InputText(limit.ask, true);
    // A blank answer leaves the dialog at once, so the limits not yet asked keep their old values.
    if (toolkit::TrimSpaces(answer).empty()) return;  // ends the dialog
    // A value the 16-bit setting cannot hold is refused; the old one stays.
    if (const auto value = LimitValue(answer)) {
      *limit.value = *value;
    } else {
      console.PrintLine("Overflow");
    }
  }
}

}  // namespace tavrik
