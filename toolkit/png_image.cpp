// PNG through libpng's simplified interface, which keeps libpng's error
// handling (setjmp/longjmp) inside libpng.
#include "toolkit/png_image.h"

#include <png.h>

#include <array>
#include <cstring>
#include <stdexcept>

#include "toolkit/fatal.h"
#include "toolkit/files.h"

namespace toolkit {

// A scale of 1 or less returns the picture unchanged. Above that, each output pixel reads the
// source pixel its coordinates divide down to: with scale 2, a 3 x 2 picture becomes 6 x 4 and
// output pixel (5, 3) takes source pixel (2, 1).
Picture ScalePicture(const Picture& picture, int scale) {
  if (scale <= 1) return picture;
  Picture scaled;
  scaled.width = picture.width * scale;
  scaled.height = picture.height * scale;
  scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
  std::size_t out = 0;
  for (int y = 0; y < scaled.height; ++y) {
    for (int x = 0; x < scaled.width; ++x) scaled.pixels[out++] = picture.At(x / scale, y / scale);
  }
  return scaled;
}

// A bad scale, or a picture whose pixel count differs from width times height, gives no bytes, and
// WritePng turns that into an exception.
std::vector<std::uint8_t> EncodePng(const Picture& picture, int scale) {
  if (scale < 1 || scale > kMaxPngScale || picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    return {};
  }
  const Picture scaled = ScalePicture(picture, scale);
  // The 16 palette entries are packed as r, g, b triples, the layout the colour-mapped format
  // reads, so index i in the file is VGA colour i.
  std::array<std::uint8_t, 16 * 3> colourMap{};
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    colourMap[3 * i] = kVgaPalette[i].r;
    colourMap[3 * i + 1] = kVgaPalette[i].g;
    colourMap[3 * i + 2] = kVgaPalette[i].b;
  }
  // Indexes above 15 do not occur in a composed picture; keep them inside
  // the colour map all the same.
  std::vector<std::uint8_t> indexes = scaled.pixels;
  for (std::uint8_t& p : indexes) p &= 0x0F;

  // The simplified interface needs a zeroed png_image with its version set before any call.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(scaled.width);
  image.height = static_cast<png_uint_32>(scaled.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  // PNG_IMAGE_PNG_SIZE_MAX gives an upper bound for the encoded size. The size goes in as the
  // buffer's capacity, comes back as the bytes actually written, and the buffer is then cut to it.
  std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = bytes.size();
  // A row stride of 0 means the rows follow one another packed.
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, indexes.data(), 0,
                                 colourMap.data())) {
    png_image_free(&image);
    return {};
  }
  bytes.resize(size);
  return bytes;
}

// libpng is asked for plain 8-bit RGB whatever the file's own format, and each pixel maps back to
// the first palette entry of exactly that colour. The first pixel that matches none ends the
// decode with its (x, y) in the error and no picture.
DecodedPng DecodePng(std::span<const std::uint8_t> bytes) {
  DecodedPng result;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    result.error = std::string("not a readable PNG: ") + image.message;
    png_image_free(&image);
    return result;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    result.error = std::string("damaged PNG: ") + image.message;
    png_image_free(&image);
    return result;
  }
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb colour{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    std::size_t index = 0;
    while (index < kVgaPalette.size() && !(kVgaPalette[index] == colour)) ++index;
    if (index == kVgaPalette.size()) {
      result.error = "pixel (" + std::to_string(i % picture.width) + ", " +
                     std::to_string(i / picture.width) + ") is not a VGA colour";
      return result;
    }
    picture.pixels[i] = static_cast<std::uint8_t>(index);
  }
  result.picture = std::move(picture);
  return result;
}

void WritePng(const std::string& path, const Picture& picture, int scale) {
  const std::vector<std::uint8_t> bytes = EncodePng(picture, scale);
  if (bytes.empty())
    throw std::invalid_argument("no PNG for an empty picture or a scale outside 1..4");
  FileSystem().WriteAllAtomic(path, bytes);
}

// A read failure becomes error text prefixed with the path rather than an exception, so callers
// meet every failure through DecodedPng.
DecodedPng ReadPng(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = FileSystem().ReadAll(path);
  } catch (const FatalError& error) {
    return {std::nullopt, path + ": " + error.what()};
  }
  return DecodePng(bytes);
}

}  // namespace toolkit
