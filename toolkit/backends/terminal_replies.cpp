// Replies to the graphics queries, picked out of the key bytes.
#include "toolkit/backends/terminal_replies.h"

#include <algorithm>
#include <cstring>

namespace toolkit {
namespace {

constexpr char kEsc = '\x1B';
// An APC body that reaches this many bytes without its terminator is given up: ScanEscape then
// hands its ESC and '_' to the keys and scans what follows as plain bytes.
constexpr std::size_t kMaxReply = 4096;

// Splits parameter text on ';' into numbers, skipping any other byte and capping each value at
// 1000000 so long digit runs cannot overflow; an empty field counts as 0, so "6;20;10" gives {6,
// 20, 10} and ";5" gives {0, 5}.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  int value = 0;
  bool digits = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), 1000000);
      digits = true;
    } else if (c == ';') {
      numbers.push_back(digits ? value : 0);
      value = 0;
      digits = false;
    }
  }
  // The last field is added only if it had digits or a ';' came before it, so empty text gives no
  // values while "4;" gives {4, 0}.
  if (digits || !numbers.empty()) numbers.push_back(digits ? value : 0);
  return numbers;
}

}  // namespace

// Sorts the escape at the start of s three ways: kReply fills `reply` and sets `used` to its
// length, kKeys sets `used` to the bytes passed on as keys, and kIncomplete asks for more bytes;
// onlyReply tells Process which hold time the waiting bytes get.
ReplyFilter::Scan ReplyFilter::ScanEscape(std::string_view s, std::size_t& used,
                                          TerminalReply& reply, bool& onlyReply) const {
  // s[0] is ESC.
  onlyReply = false;
  // A lone ESC may still become any sequence, so it waits.
  if (s.size() < 2) return Scan::kIncomplete;
  if (s[1] == '_') {
    // APC ... ST (or BEL): a kitty graphics reply.
    onlyReply = true;
    // Looks for BEL or ESC '\' as the end; an ESC that is the last byte may be the start of that
    // ESC '\', so the scan waits. For "\x1B_Gi=31;OK\x1B\\" the end is found at i = 10, the body
    // is "Gi=31;OK" and used is 12.
    for (std::size_t i = 2; i < s.size() && i < kMaxReply; ++i) {
      const bool bel = s[i] == '\x07';
      if (!bel && !(s[i] == kEsc && i + 1 < s.size() && s[i + 1] == '\\')) {
        if (s[i] == kEsc && i + 1 == s.size()) return Scan::kIncomplete;
        continue;
      }
      const std::string_view body = s.substr(2, i - 2);
      reply.kind = TerminalReply::Kind::kOther;
      if (!body.empty() && body[0] == 'G') {
        reply.kind = TerminalReply::Kind::kKittyGraphics;
        const std::size_t semi = body.find(';');
        // ok holds only when the text after the first ';' begins with "OK"; any other answer there
        // leaves it false.
        reply.ok = semi != std::string_view::npos && body.substr(semi + 1, 2) == "OK";
      }
      used = bel ? i + 1 : i + 2;
      return Scan::kReply;
    }
    // No end was found within kMaxReply bytes, so the APC is dropped as a reply.
    if (s.size() >= kMaxReply) {
      used = 2;
      return Scan::kKeys;
    }
    return Scan::kIncomplete;
  }
  // Escapes other than APC and CSI pass on one byte at a time: the ESC becomes a key and the bytes
  // after it are scanned again as plain input.
  if (s[1] != '[') {
    used = 1;
    return Scan::kKeys;
  }
  // CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, one final byte.
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  const std::string_view params = s.substr(2, std::min(i, s.size()) - 2);
  // Key sequences are taken never to start their parameters with '?' or '>', so such a CSI can
  // only be a reply and gets the long hold.
  onlyReply = !params.empty() && (params[0] == '?' || params[0] == '>');
  // The bytes ran out before a final byte; a CSI already longer than 64 bytes is given up and its
  // ESC becomes a key.
  if (i >= s.size()) {
    if (i > 64) {
      used = 1;
      return Scan::kKeys;
    }
    return Scan::kIncomplete;
  }
  const char final = s[i];
  used = i + 1;
  // DA1 ("CSI ? ... c") keeps its attributes without the '?': "\x1B[?62;4c" gives {62, 4}; the
  // "CSI > ... c" form becomes kOther and is dropped.
  if (final == 'c' && onlyReply) {
    reply.kind =
        params[0] == '?' ? TerminalReply::Kind::kDeviceAttributes : TerminalReply::Kind::kOther;
    reply.values = Numbers(params.substr(1));
    return Scan::kReply;
  }
  // Every CSI ending in 't' counts as a reply. "6;20;10" becomes kCellSize with {20, 10} once the
  // leading 6 is erased, so GraphicsProbe::Take always finds two values; other shapes stay kOther
  // and are dropped.
  if (final == 't') {
    reply.values = Numbers(params);
    reply.kind = TerminalReply::Kind::kOther;
    if (reply.values.size() == 3 && reply.values[0] == 6)
      reply.kind = TerminalReply::Kind::kCellSize;
    if (reply.values.size() == 3 && reply.values[0] == 4) {
      reply.kind = TerminalReply::Kind::kTextAreaSize;
    }
    if (reply.kind != TerminalReply::Kind::kOther) reply.values.erase(reply.values.begin());
    return Scan::kReply;
  }
  // Any other final byte ends a key sequence (an arrow, say), passed on whole because used covers
  // it.
  return Scan::kKeys;
}

ReplyFilter::Keys ReplyFilter::Process(std::uint64_t nowMs) {
  Keys keys;
  // Keys that waited in held_ are stamped with the time their first byte came, not with now.
  keys.atMs = heldSinceMs_ != 0 ? heldSinceMs_ : nowMs;
  std::size_t pos = 0;
  const std::string_view s = held_;
  while (pos < s.size()) {
    const std::size_t esc = s.find(kEsc, pos);
    if (esc == std::string_view::npos) {
      keys.bytes.append(s.substr(pos));
      pos = s.size();
      break;
    }
    keys.bytes.append(s.substr(pos, esc - pos));
    std::size_t used = 0;
    TerminalReply reply;
    bool onlyReply = false;
    const Scan scan = ScanEscape(s.substr(esc), used, reply, onlyReply);
    // The unfinished escape stays in held_. Its wait starts now when bytes before it were consumed
    // or nothing was waiting; otherwise the earlier start stands, so an escape arriving in pieces
    // cannot stretch its own hold.
    if (scan == Scan::kIncomplete) {
      pos = esc;
      // The bytes before it are keys now; the start of the rest waits.
      if (pos > 0 || heldSinceMs_ == 0) heldSinceMs_ = nowMs;
      heldOnlyReply_ = onlyReply;
      held_.erase(0, pos);
      return keys;
    }
    if (scan == Scan::kReply) {
      replies_.push_back(reply);
    } else {
      keys.bytes.append(s.substr(esc, used));
    }
    pos = esc + used;
  }
  // Everything was consumed, so nothing waits.
  held_.clear();
  heldSinceMs_ = 0;
  return keys;
}

ReplyFilter::Keys ReplyFilter::Feed(std::string_view bytes, std::uint64_t nowMs) {
  // With nothing waiting, a stale start time must not shorten the hold of an escape that begins in
  // these bytes.
  if (held_.empty()) heldSinceMs_ = 0;
  held_.append(bytes);
  Keys keys = Process(nowMs);
  // When no key came, the stamp is simply now.
  if (keys.bytes.empty()) keys.atMs = nowMs;
  return keys;
}

ReplyFilter::Keys ReplyFilter::Tick(std::uint64_t nowMs) {
  Keys keys;
  // Only a finished hold acts: -1 (nothing held) and any positive time left return no keys.
  const int left = MillisecondsUntilTimeout(nowMs);
  if (left != 0) return keys;
  // The wait is over: the held escape is keys after all. What follows its
  // first byte is looked at again (it may hold a complete reply).
  keys.atMs = heldSinceMs_;
  // The held ESC becomes a key. heldSinceMs_ is cleared before Process, so an escape still
  // unfinished in the rest starts a new wait at nowMs.
  keys.bytes = held_.substr(0, 1);
  std::string rest = held_.substr(1);
  held_.clear();
  heldSinceMs_ = 0;
  if (!rest.empty()) {
    held_ = rest;
    Keys more = Process(nowMs);
    keys.bytes += more.bytes;
  }
  return keys;
}

int ReplyFilter::MillisecondsUntilTimeout(std::uint64_t nowMs) const {
  if (held_.empty()) return -1;
  // The hold ends kHoldMs after the first byte, or kReplyHoldMs for a sequence that can only be a
  // reply: bytes held at 1000 for 25 ms return 15 at 1010 and 0 from 1025 on.
  const std::uint64_t limit =
      heldSinceMs_ + static_cast<std::uint64_t>(heldOnlyReply_ ? kReplyHoldMs : kHoldMs);
  return nowMs >= limit ? 0 : static_cast<int>(limit - nowMs);
}

std::vector<TerminalReply> ReplyFilter::TakeReplies() {
  std::vector<TerminalReply> taken;
  // The swap hands every reply over and leaves the list empty.
  taken.swap(replies_);
  return taken;
}

std::string GraphicsProbe::Query(bool askKitty) {
  std::string query;
  if (askKitty) query += "\x1B_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1B\\";
  // DA1 is asked last because every terminal answers it, so its reply means the earlier answers
  // have come.
  query += "\x1B[16t\x1B[14t\x1B[c";
  return query;
}

void GraphicsProbe::Take(const TerminalReply& reply) {
  switch (reply.kind) {
    case TerminalReply::Kind::kDeviceAttributes:
      answered = true;
      // Attribute 4 anywhere in the DA1 list means sixel; kitty below, once true, stays true.
      sixel = std::find(reply.values.begin(), reply.values.end(), 4) != reply.values.end();
      break;
    case TerminalReply::Kind::kKittyGraphics:
      kitty = kitty || reply.ok;
      break;
    case TerminalReply::Kind::kCellSize:
      cellHeight = reply.values[0];
      cellWidth = reply.values[1];
      break;
    case TerminalReply::Kind::kTextAreaSize:
      areaHeight = reply.values[0];
      areaWidth = reply.values[1];
      break;
    case TerminalReply::Kind::kOther:
      break;
  }
}

bool InsideMultiplexer(const char* tmux, const char* sty, const char* term) {
  // A set, non-empty TMUX or STY decides; otherwise TERM is checked by prefix, so
  // "screen-256color" counts as well.
  if (tmux != nullptr && *tmux != '\0') return true;
  if (sty != nullptr && *sty != '\0') return true;
  if (term == nullptr) return false;
  return std::strncmp(term, "screen", 6) == 0 || std::strncmp(term, "tmux", 4) == 0;
}

GraphicsSetting ParseGraphicsSetting(const char* value) {
  GraphicsSetting setting;
  const std::string_view v = value != nullptr ? value : "";
  // Null, empty and "auto" all give kAuto with known true; any other unrecognised word keeps kAuto
  // but sets known to false.
  if (v.empty() || v == "auto") return setting;
  if (v == "kitty") {
    setting.mode = GraphicsSetting::Mode::kKitty;
  } else if (v == "sixel") {
    setting.mode = GraphicsSetting::Mode::kSixel;
  } else if (v == "text") {
    setting.mode = GraphicsSetting::Mode::kText;
  } else {
    setting.known = false;
  }
  return setting;
}

PictureProtocol ChooseProtocol(const GraphicsSetting& setting, const GraphicsProbe& probe) {
  // An explicit mode wins whatever the probe said; auto prefers kitty, then sixel, then text.
  switch (setting.mode) {
    case GraphicsSetting::Mode::kKitty:
      return PictureProtocol::kKitty;
    case GraphicsSetting::Mode::kSixel:
      return PictureProtocol::kSixel;
    case GraphicsSetting::Mode::kText:
      return PictureProtocol::kText;
    case GraphicsSetting::Mode::kAuto:
      break;
  }
  if (probe.kitty) return PictureProtocol::kKitty;
  if (probe.sixel) return PictureProtocol::kSixel;
  return PictureProtocol::kText;
}

CellPixels CellSizeOf(const GraphicsProbe& probe, int columns, int rows, int pixelWidth,
                      int pixelHeight) {
  // Sizes come first from CSI 16 t, which needs no cell counts; the divisions below truncate, so a
  // 1600 x 900 area over 80 x 24 cells gives 20 x 37.
  if (probe.cellWidth > 0 && probe.cellHeight > 0) return {probe.cellWidth, probe.cellHeight};
  if (columns <= 0 || rows <= 0) return {};
  if (probe.areaWidth > 0 && probe.areaHeight > 0) {
    return {probe.areaWidth / columns, probe.areaHeight / rows};
  }
  if (pixelWidth > 0 && pixelHeight > 0) return {pixelWidth / columns, pixelHeight / rows};
  return {};
}

}  // namespace toolkit
