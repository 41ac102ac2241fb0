// Pictures of the graphics screen as PNG files: written as 8-bit indexed
// PNGs with the VGA palette (so the file holds exactly the colour indexes),
// read back from any PNG whose colours are all VGA colours.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolkit/picture.h"

namespace toolkit {

inline constexpr int kMaxPngScale = 4;

// The picture scaled up `scale` times (1..kMaxPngScale; each pixel becomes a
// scale x scale square).
Picture ScalePicture(const Picture& picture, int scale);

// The picture as PNG bytes, `scale` times larger. An empty picture or a
// scale outside 1..kMaxPngScale gives no bytes.
std::vector<std::uint8_t> EncodePng(const Picture& picture, int scale = 1);

// A decoded PNG, or why it could not be decoded (not a PNG, damaged, or a
// colour that is not in the VGA palette).
struct DecodedPng {
  std::optional<Picture> picture;
  std::string error;
};
DecodedPng DecodePng(std::span<const std::uint8_t> bytes);

// Whole files: WritePng replaces `path` atomically and throws FatalError
// with the DOS-style reason when it cannot; ReadPng reports a missing file
// as its error.
void WritePng(const std::string& path, const Picture& picture, int scale = 1);
DecodedPng ReadPng(const std::string& path);

}  // namespace toolkit
