// A terminal with pixels, for tests: a canvas of columns x rows cells of
// cellWidth x cellHeight pixels that understands what the picture
// renderer sends: cursor moves, clearing, sixel images (drawn at the
// cursor; pixels no sixel sets stay as they were; the cursor then goes to
// the row below the image, and the canvas scrolls when there is none) and
// kitty images (transmitted as PNG, placed at the cursor, edited in place,
// replaced under the same id, deleted). A printed character paints its
// cell in kText, so text written over a picture shows up as wrong pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/picture.h"
#include "toolkit/png_image.h"

namespace toolkit::testing {

class PixelTerminal {
 public:
  // These two values are outside the 16 VGA colour numbers. A canvas pixel that was never drawn,
  // or was overwritten by text, therefore fails any comparison with a composed picture.
  static constexpr std::uint8_t kBlank = 0xEE;  // never shown anything
  static constexpr std::uint8_t kText = 0xDD;   // a character was printed here

  // The canvas is row-major with a stride of columns * cellWidth pixels. For example, 80 x 31
  // cells of 8 x 16 give a 640 x 496 canvas.
  PixelTerminal(int columns, int rows, int cellWidth, int cellHeight)
      : columns_(columns),
        rows_(rows),
        cw_(cellWidth),
        ch_(cellHeight),
        canvas_(static_cast<std::size_t>(columns * cellWidth) * rows * cellHeight, kBlank) {}

  // The bytes are split into CSI sequences (up to a final byte in 0x40..0x7E), DCS (ESC P) and APC
  // (ESC _) strings ending at ESC backslash, and plain characters. Any other escape is skipped as
  // two bytes. Nothing is buffered between calls.
  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const char b = bytes[i];
      if (b == '\x1B' && i + 1 < bytes.size()) {
        const char kind = bytes[i + 1];
        if (kind == '[') {
          std::size_t j = i + 2;
          while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
          // A CSI cut off at the end of the input drops the rest of this chunk without an error.
          if (j >= bytes.size()) return;
          Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
          i = j + 1;
          continue;
        }
        if (kind == 'P' || kind == '_') {
          const std::size_t end = bytes.find("\x1B\\", i + 2);
          if (end == std::string_view::npos) {
            errors.push_back("unterminated string");
            return;
          }
          const std::string_view body = bytes.substr(i + 2, end - i - 2);
          if (kind == 'P') {
            Sixel(body);
          } else {
            Kitty(body);
          }
          i = end + 2;
          continue;
        }
        i += 2;
        continue;
      }
      if (b == '\r') {
        column_ = 1;
      } else if (b == '\n') {
        NextRow();
      } else if (static_cast<unsigned char>(b) >= 0x20 &&
                 (static_cast<unsigned char>(b) & 0xC0) != 0x80) {
        PaintCell(row_, column_, kText);
        if (column_ < columns_) ++column_;
      }
      ++i;
    }
  }

  // What a person sees at pixel (x, y): a kitty image over the canvas.
  std::uint8_t Pixel(int x, int y) const {
    // The images are visited in id order, and the first placed image covering the pixel wins.
    // Images that were transmitted but never placed are ignored.
    for (const auto& [id, placed] : images_) {
      if (!placed.placed) continue;
      const int ix = x - placed.x;
      const int iy = y - placed.y;
      if (ix >= 0 && iy >= 0 && ix < placed.picture.width && iy < placed.picture.height) {
        return placed.picture.At(ix, iy);
      }
    }
    return canvas_[static_cast<std::size_t>(y) * columns_ * cw_ + x];
  }
  // Reads the top-left width x height pixels through Pixel, row by row, so the result can be
  // compared with a Picture using ==.
  Picture Region(int width, int height) const {
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.pixels.push_back(Pixel(x, y));
    }
    return picture;
  }

  // Counts each time NextRow had to scroll the canvas because the cursor was already on the last
  // row.
  int scrolls = 0;
  std::vector<std::string> errors;
  // A 1-based cursor, kept public so tests can inspect it.
  int row_ = 1, column_ = 1;

 private:
  // A kitty image kept in palette indices. Placement sets x and y to the pixel corner of the
  // cursor cell.
  struct Image {
    Picture picture;
    bool placed = false;
    int x = 0, y = 0;
  };

  // Splits on ';' and accumulates the digits, ignoring any other characters. For example, "12;3"
  // gives {12, 3} and "5;" gives {5, 0}. Text with no digit at all, such as "" or ";", gives an
  // empty vector, so callers fall back to their defaults.
  static std::vector<int> Numbers(std::string_view text) {
    std::vector<int> numbers(1, 0);
    bool any = false;
    for (char c : text) {
      if (c == ';') {
        numbers.push_back(0);
      } else if (c >= '0' && c <= '9') {
        numbers.back() = numbers.back() * 10 + (c - '0');
        any = true;
      }
    }
    if (!any) numbers.clear();
    return numbers;
  }

  void Csi(std::string_view params, char final) {
    // Private and secondary sequences (leading '?' or '>'), such as the device attributes query,
    // change nothing.
    if (!params.empty() && (params[0] == '?' || params[0] == '>')) return;
    const std::vector<int> p = Numbers(params);
    if (final == 'H') {
      // A missing or zero parameter means 1, so ESC [ ; 7 H goes to row 1, column 7.
      row_ = p.size() > 0 && p[0] > 0 ? p[0] : 1;
      column_ = p.size() > 1 && p[1] > 0 ? p[1] : 1;
    } else if (final == 'J') {
      // Any J clears the whole canvas, whatever its parameter. The cursor and kitty images are
      // left as they are.
      std::fill(canvas_.begin(), canvas_.end(), kBlank);
    }
  }

  void NextRow() {
    if (row_ < rows_) {
      ++row_;
      return;
    }
    // On the last row the canvas shifts up by one cell row of columns * cw * ch pixels and gets
    // blank pixels at the bottom. The cursor stays put, and kitty image positions do not move.
    ++scrolls;
    const std::size_t line = static_cast<std::size_t>(columns_) * cw_ * ch_;
    canvas_.erase(canvas_.begin(), canvas_.begin() + static_cast<std::ptrdiff_t>(line));
    canvas_.insert(canvas_.end(), line, kBlank);
  }

  void PaintCell(int row, int column, std::uint8_t value) {
    // For example, row 2, column 3 with 8 x 16 cells paints x 16..23 and y 16..31.
    for (int y = (row - 1) * ch_; y < row * ch_; ++y) {
      for (int x = (column - 1) * cw_; x < column * cw_; ++x) Put(x, y, value);
    }
  }
  void Put(int x, int y, std::uint8_t value) {
    // Writes outside the canvas are dropped, so a sixel taller than the remaining rows is clipped.
    if (x < 0 || y < 0 || x >= columns_ * cw_ || y >= rows_ * ch_) return;
    canvas_[static_cast<std::size_t>(y) * columns_ * cw_ + x] = value;
  }

  // DCS P1;P2;P3 q <data>: registers are taken as VGA colour numbers.
  void Sixel(std::string_view body) {
    const std::size_t q = body.find('q');
    if (q == std::string_view::npos) return errors.push_back("not a sixel image");
    const std::vector<int> p = Numbers(body.substr(0, q));
    // The image is still drawn after this error. The error only records that zero bits were not
    // declared transparent.
    if (p.size() < 2 || p[1] != 1) errors.push_back("sixel without transparent zero bits");
    const int x0 = (column_ - 1) * cw_;
    const int y0 = (row_ - 1) * ch_;
    // Drawing starts at the pixel corner of the cursor cell. Each band is six pixel rows, and x
    // counts columns within the image.
    int colour = 0, x = 0, band = 0, height = 0, repeat = 1;
    std::size_t i = q + 1;
    while (i < body.size()) {
      const char c = body[i];
      if (c == '"' || c == '#' || c == '!') {
        std::size_t j = i + 1;
        while (j < body.size() && ((body[j] >= '0' && body[j] <= '9') || body[j] == ';')) ++j;
        const std::vector<int> n = Numbers(body.substr(i + 1, j - i - 1));
        if (c == '"' && n.size() >= 4) height = n[3];
        if (c == '#' && !n.empty()) colour = n[0];
        if (c == '!' && !n.empty()) repeat = n[0];
        i = j;
        continue;
      }
      if (c == '$') {
        x = 0;
      } else if (c == '-') {
        x = 0;
        ++band;
      } else if (c >= '?' && c <= '~') {
        // A data character carries six bits, and bit k sets row band * 6 + k. Bits that are zero
        // leave the canvas as it was.
        const int bits = c - '?';
        for (int r = 0; r < repeat; ++r, ++x) {
          for (int k = 0; k < 6; ++k) {
            if (bits & (1 << k)) Put(x0 + x, y0 + band * 6 + k, static_cast<std::uint8_t>(colour));
          }
        }
        // A repeat count applies to a single data character only.
        repeat = 1;
      }
      ++i;
    }
    // The height is at least the number of bands times six, even when no raster attributes were
    // given.
    height = std::max(height, (band + 1) * 6);
    // The cursor goes to the row below the image's last pixel row.
    const int lastRow = (y0 + height - 1) / ch_ + 1;
    while (row_ < lastRow) NextRow();
    NextRow();
    column_ = 1;
  }

  void Kitty(std::string_view body) {
    // The body is 'G', then comma-separated key=value pairs up to ';', then a base64 payload. The
    // keys of the first chunk govern the whole image.
    if (body.empty() || body[0] != 'G') return errors.push_back("not a kitty command");
    const std::size_t semi = body.find(';');
    const std::string_view keys =
        body.substr(1, semi == std::string_view::npos ? body.size() - 1 : semi - 1);
    const std::string_view payload =
        semi == std::string_view::npos ? std::string_view{} : body.substr(semi + 1);
    std::map<std::string, std::string> k;
    std::size_t pos = 0;
    while (pos < keys.size()) {
      std::size_t comma = keys.find(',', pos);
      if (comma == std::string_view::npos) comma = keys.size();
      const std::string_view pair = keys.substr(pos, comma - pos);
      const std::size_t eq = pair.find('=');
      if (eq != std::string_view::npos)
        k[std::string(pair.substr(0, eq))] = std::string(pair.substr(eq + 1));
      pos = comma + 1;
    }
    // Later chunks usually carry only m, so they must not replace the keys of the first chunk.
    if (pending_.empty() && !k.empty()) pendingKeys_ = k;
    pending_ += payload;
    // m=1 means more chunks follow, so the payload waits in pending_.
    if (k.count("m") && k["m"] == "1") return;
    std::map<std::string, std::string> first = pendingKeys_;
    const std::string data = Unbase64(pending_);
    pending_.clear();
    // The id defaults to 0 and the action to 't'. Only 'd', 'T' and 'f' are handled; any other
    // action is recorded as an error after decoding.
    const int id = first.count("i") ? std::stoi(first["i"]) : 0;
    const std::string action = first.count("a") ? first["a"] : "t";
    if (action == "d") {
      // Deleting needs no payload, and deleting an unknown id changes nothing.
      images_.erase(id);
      return;
    }
    if (first["f"] != "100") return errors.push_back("kitty data is not PNG");
    const DecodedPng png = DecodePng(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    if (!png.picture) return errors.push_back("kitty PNG: " + png.error);
    // 'T' transmits and places in one step at the cursor, replacing any image with the same id.
    // C=1 is required because this terminal never moves the cursor after a placement.
    if (action == "T") {
      Image image;
      image.picture = *png.picture;
      image.placed = true;
      image.x = (column_ - 1) * cw_;
      image.y = (row_ - 1) * ch_;
      if (first["C"] != "1") errors.push_back("kitty placement moves the cursor");
      images_[id] = image;
    } else if (action == "f") {
      auto it = images_.find(id);
      if (it == images_.end()) return errors.push_back("frame edit of an unknown image");
      const int fx = first.count("x") ? std::stoi(first["x"]) : 0;
      const int fy = first.count("y") ? std::stoi(first["y"]) : 0;
      Picture& target = it->second.picture;
      for (int y = 0; y < png.picture->height; ++y) {
        for (int x = 0; x < png.picture->width; ++x) {
          target.pixels[static_cast<std::size_t>(fy + y) * target.width + fx + x] =
              png.picture->At(x, y);
        }
      }
    } else {
      errors.push_back("unexpected kitty action " + action);
    }
  }

  // Characters outside the base64 alphabet, including '=' padding and line breaks, are skipped. A
  // byte is emitted whenever 8 bits have gathered. Four characters give 24 bits and three bytes,
  // while "QQ==" gives 12 bits, so one byte is emitted and the last 4 bits are dropped.
  static std::string Unbase64(const std::string& text) {
    std::string out;
    int bits = 0, value = 0;
    for (char c : text) {
      int v = -1;
      if (c >= 'A' && c <= 'Z') v = c - 'A';
      if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
      if (c >= '0' && c <= '9') v = c - '0' + 52;
      if (c == '+') v = 62;
      if (c == '/') v = 63;
      if (v < 0) continue;
      value = (value << 6) | v;
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        out += static_cast<char>((value >> bits) & 0xFF);
      }
    }
    return out;
  }

  int columns_, rows_, cw_, ch_;
  // One palette index or marker per pixel, row-major, with a stride of columns_ * cw_.
  std::vector<std::uint8_t> canvas_;
  // A std::map keeps the ids in order, and that order decides which image Pixel shows where images
  // overlap.
  std::map<int, Image> images_;
  // Holds the base64 chunks joined together until a command arrives without m=1.
  std::string pending_;
  std::map<std::string, std::string> pendingKeys_;
};

}  // namespace toolkit::testing
