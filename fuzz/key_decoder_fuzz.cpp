// Fuzz target: arbitrary terminal input through the key decoder, cut into
// reads at places and times the input itself chooses. Every key handed out
// must be a real key (never 0), the decoder must never hold more than one
// unfinished sequence, and after the Esc timeout nothing may stay waiting.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "toolkit/backends/key_decoder.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolkit::KeyDecoder decoder;
  std::uint64_t now = 0;
  std::size_t pos = 0;
  while (pos < size) {
    // One control byte: how many bytes this read holds and how long after
    // the previous read it arrives.
    const std::uint8_t control = data[pos++];
    const std::size_t length = std::min<std::size_t>(1 + (control & 0x0F), size - pos);
    now += (control >> 4) * 4;
    decoder.Tick(now);
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + pos), length), now);
    pos += length;
    while (decoder.HasKey()) Require(decoder.PopKey() != 0);
    const int wait = decoder.MillisecondsUntilTimeout(now);
    Require(wait <= toolkit::KeyDecoder::kEscTimeoutMs);
    Require((wait < 0) == !decoder.Waiting());
  }
  decoder.Tick(now + toolkit::KeyDecoder::kEscTimeoutMs);
  Require(!decoder.Waiting());
  while (decoder.HasKey()) Require(decoder.PopKey() != 0);
  return 0;
}
