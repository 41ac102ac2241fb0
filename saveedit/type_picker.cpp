#include "saveedit/type_picker.h"

#include <algorithm>

#include "toolkit/text.h"

namespace tavrik {

TypePickerResult TypePicker(toolkit::Console& console, const toolkit::WindowGeometry& geometry,
                            int count, std::span<const std::string> names,
                            std::int16_t& rememberedSelection, int foreground, int background,
                            bool graphicsMode) {
  count = std::min<int>(count, static_cast<int>(names.size()));
  toolkit::ListWindowParams params;
  params.geometry = geometry;
  params.count = count;
  params.currentRow = std::clamp<int>(rememberedSelection, 1, std::max(count, 1));
  params.foreground = foreground;
  params.background = background;
  params.graphicsMode = graphicsMode;
  params.title = "Unit Database";
  // The window moves itself left when it would reach past column 78; the
  // title stands four columns into the window where it is finally drawn.
  const int placedLeft =
      std::max(1, geometry.left + geometry.width > 78 ? 79 - geometry.width : geometry.left);
  params.titleColumn = placedLeft + 4;
  params.rowText = [&](int k) {
    return toolkit::FormatUsing("##", k - 1) + " \xB3 " +
           toolkit::FitWidth(names[k - 1], geometry.width - 1);
  };
  // No extra keys: Tab and "?" are ordinary keys here and do nothing.
  const toolkit::ListWindowResult result = toolkit::ListWindow(console, params);
  if (!result.chosen) return {};
  rememberedSelection = static_cast<std::int16_t>(result.index);
  return {true, result.index};
}

}  // namespace tavrik
