/*
 * Tests EncodePng and DecodePng: a striped picture survives the round trip at every scale, and
 * impossible encode requests give no bytes. Input that is not PNG, or is cut short, or uses
 * colours outside the palette is refused with a reason. A PNG of another format, built here with
 * libpng's simplified API, is still read when its colours are VGA colours. WritePng and ReadPng
 * are checked against real files in a temporary folder, covering a folder that does not exist and
 * a missing file.
 */
#include "toolkit/png_image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "temp_folder.h"
#include "toolkit/fatal.h"

namespace toolkit {
namespace {

// Every colour index in stripes, with a lone pixel that scaling must keep.
Picture Stripes(int width, int height) {
  // Pixel (x, y) gets (x + y / 3) % 16, so all 16 indices appear and the stripes shift by one
  // every three rows.
  Picture picture{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.pixels[static_cast<std::size_t>(y) * width + x] = (x + y / 3) % 16;
  }
  // Pixel (2, 1) would be 2. Its neighbours are 1, 3 and 2, so the lone 15 disappears if scaling
  // blends or drops pixels.
  picture.pixels[static_cast<std::size_t>(1) * width + 2] = 15;
  return picture;
}

std::vector<std::uint8_t> RgbPng(int width, int height, const std::vector<std::uint8_t>& rgb) {
  png_image image;
  // libpng's simplified API expects a zeroed png_image with an empty opaque pointer before the
  // version and format are set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The buffer is sized for the largest possible PNG, then shrunk to the size libpng reports. A
  // row stride of 0 lets libpng work it out from the width and the RGB format.
  std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = bytes.size();
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

TEST(PngImageTest, PicturesSurviveTheRoundTripAtEveryScale) {
  const Picture picture = Stripes(40, 30);
  for (int scale = 1; scale <= kMaxPngScale; ++scale) {
    SCOPED_TRACE(scale);
    const std::vector<std::uint8_t> bytes = EncodePng(picture, scale);
    ASSERT_FALSE(bytes.empty());
    const DecodedPng decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded.picture) << decoded.error;
    EXPECT_EQ(decoded.picture->width, 40 * scale);
    EXPECT_EQ(decoded.picture->height, 30 * scale);
    for (int y = 0; y < decoded.picture->height; ++y) {
      for (int x = 0; x < decoded.picture->width; ++x) {
        // Scaling repeats each source pixel scale x scale times. At scale 3, pixel (7, 4) comes
        // from (2, 1), the lone 15.
        ASSERT_EQ(decoded.picture->At(x, y), picture.At(x / scale, y / scale)) << x << "," << y;
      }
    }
  }
}

TEST(PngImageTest, ImpossibleRequestsGiveNoBytes) {
  const Picture picture = Stripes(4, 4);
  EXPECT_TRUE(EncodePng(picture, 0).empty());
  EXPECT_TRUE(EncodePng(picture, kMaxPngScale + 1).empty());
  EXPECT_TRUE(EncodePng(Picture{}, 1).empty());
  // Three pixels for a 4 x 4 picture do not match width * height, so this is refused like a zero
  // scale or an empty picture.
  EXPECT_TRUE(EncodePng(Picture{4, 4, {1, 2, 3}}, 1).empty());
}

TEST(PngImageTest, DecodingRefusesWhatIsNotAVgaPicture) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  // EncodePng without a scale is called here, and a readable picture comes out, which the cut
  // below then damages.
  std::vector<std::uint8_t> damaged = EncodePng(Stripes(16, 16));
  damaged.resize(damaged.size() - 30);  // the end of the image data and IEND
  const Case cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a readable PNG"},
      {"empty", {}, "not a readable PNG"},
      {"cut short", damaged, "damaged PNG"},
      {"foreign colour", RgbPng(2, 1, {0, 0, 0, 1, 2, 3}), "pixel (1, 0) is not a VGA colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPng decoded = DecodePng(c.bytes);
    EXPECT_FALSE(decoded.picture);
    EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
  }
  // Any PNG in VGA colours is read, whatever its own format.
  const DecodedPng rgb = DecodePng(RgbPng(2, 1, {0xAA, 0x55, 0x00, 0xFF, 0xFF, 0xFF}));
  ASSERT_TRUE(rgb.picture) << rgb.error;
  // These RGB triples are palette entries 6 and 15, so the RGB PNG decodes to those indices.
  EXPECT_EQ(rgb.picture->pixels, (std::vector<std::uint8_t>{6, 15}));
}

TEST(PngImageTest, FilesAreWrittenWholeAndReadBack) {
  testing::TempFolder folder;
  const std::string path = (folder.Path() / "map.png").string();
  WritePng(path, Stripes(8, 8), 2);
  const DecodedPng read = ReadPng(path);
  ASSERT_TRUE(read.picture) << read.error;
  // At scale 2 the file holds the picture as ScalePicture enlarges it, not the 8 x 8 original.
  EXPECT_EQ(*read.picture, ScalePicture(Stripes(8, 8), 2));

  // Writing into a folder that does not exist throws FatalError. A missing file on read is
  // reported in the error text instead of throwing.
  EXPECT_THROW(WritePng((folder.Path() / "no" / "map.png").string(), Stripes(8, 8)), FatalError);
  const DecodedPng missing = ReadPng((folder.Path() / "none.png").string());
  EXPECT_FALSE(missing.picture);
  EXPECT_NE(missing.error.find("File not found"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace toolkit
