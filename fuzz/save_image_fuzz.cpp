// libFuzzer target for the save image: any bytes as a save file. Finding
// the layout, reading the comment and the sections and building the
// write-back must stay inside the image and the 0..100 slot tables, and the
// write-back must never reach past the end of the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "saveedit/format/save_game.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  (void)tavrik::ReadComment(image);
  const tavrik::LayoutResult found = tavrik::FindSaveLayout(image);
  if (found.error != tavrik::LayoutError::kNone) return 0;
  Check(found.layout.unitCount >= 0 && found.layout.unitCount <= tavrik::kMaxSlots);
  Check(found.layout.buildingCount >= 0 && found.layout.buildingCount <= tavrik::kMaxSlots);
  Check(tavrik::MarkersStillInPlace(image, found.layout));

  auto game = std::make_unique<tavrik::SaveGame>();
  for (tavrik::Layout units : {tavrik::Layout::kEdit, tavrik::Layout::kExamine}) {
    for (tavrik::Layout buildings : {tavrik::Layout::kEdit, tavrik::Layout::kExamine}) {
      tavrik::ReadSections(image, found.layout, units, buildings, *game);
      for (const tavrik::SlotWrite& write : tavrik::BuildWriteBack(*game, units, buildings, size)) {
        Check(write.offset >= 0);
        Check(static_cast<std::uint64_t>(write.offset) + write.bytes.size() <= size);
      }
    }
  }
  return 0;
}
