/*
 * Turns a key into the short label the undo and redo notes name a step by. The editor table covers
 * every key that changes records, in both its Alt and Ctrl forms; the menu table covers the four
 * bulk hit-point keys. Any other key gets "last change".
 */
#include "saveedit/record_history.h"

namespace tavrik {

namespace keys = toolkit::keys;

std::string EditorKeyLabel(toolkit::KeyCode key) {
  switch (key) {
    case keys::kAltC:
      return "Alt-C type";
    case keys::Ctrl('c'):
      return "Ctrl-C type";
    case keys::kAltE:
      return "Alt-E type";
    case keys::Ctrl('e'):
      return "Ctrl-E type";
    case keys::kAltH:
      return "Alt-H house";
    case keys::Ctrl('h'):
      return "Ctrl-H house";
    case keys::kEnter:
      return "Enter hits";
    case keys::kCtrlEnter:
      return "Ctrl-Enter hits";
    // Plain letters match in either case; the Alt forms have labels of their own.
    case 'M':
    case 'm':
      return "M max hits";
    case 'N':
    case 'n':
      return "N min hits";
    case keys::kAltM:
      return "Alt-M max hits";
    case keys::kAltN:
      return "Alt-N min hits";
    default:
      return "last change";
  }
}

std::string MenuKeyLabel(toolkit::KeyCode key) {
  switch (key) {
    case keys::kF9:
      return "F9 max hits";
    case keys::kShiftF9:
      return "Sh-F9 min hits";
    case keys::kF10:
      return "F10 max hits";
    case keys::kShiftF10:
      return "Sh-F10 min hits";
    default:
      return "last change";
  }
}

}  // namespace tavrik
