// The headless backend: scripted keys, screens read back from the Display.
#include "toolkit/backends/headless.h"

namespace toolkit {

void HeadlessBackend::PushText(std::string_view text) {
  // Each byte goes through uint8_t, so bytes 0x80 and above become KeyCodes 128..255 rather than
  // negative values.
  for (char c : text) keys_.push_back(static_cast<std::uint8_t>(c));
}

void HeadlessBackend::Present(Display& display) {
  lastDisplay_ = &display;
  // The damage is cleared as a real backend clears it after drawing, so later Present calls see
  // only new changes.
  display.ClearDamage();
  ++presents;
}

KeyCode HeadlessBackend::ReadKey() {
  // The screen is captured before the script is checked, so the screen waiting at the final
  // ReadKey is recorded even when that call throws.
  if (recordScreens && lastDisplay_ != nullptr) screens.push_back(lastDisplay_->Text());
  if (keys_.empty()) throw ScriptExhausted();
  KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<MouseEvent> HeadlessBackend::TakeMouse() {
  if (mice_.empty()) return std::nullopt;
  MouseEvent event = mice_.front();
  mice_.pop_front();
  return event;
}

int HeadlessBackend::RunShellCommand(const std::string& commandLine) {
  commands_.push_back(commandLine);
  // The callback runs before shellStatus is read, so a test can set the status for this same call
  // from inside it.
  if (onCommand) onCommand(commandLine);
  return shellStatus;
}

}  // namespace toolkit
