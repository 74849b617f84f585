// The texts Japanese labels carry, as Data Matrix and PDF417 must hold them, typed into the panels
// or merged from a data file alike: °C, ×, ±, accented names beside kana and kanji, €, Polish and
// Czech letters, an emoji. A text whose characters beyond ASCII all lie in U+0080-U+00FF goes as
// its Latin-1 bytes (no ECI), any other as UTF-8 announced by ECI 000026; a symbol is judged by
// zxing-cpp's reading (its bytes, and its text where the ECI names the character set) and against
// the reading of zint's symbol for the same text (with ECI 26 for the mixed rows).
#pragma once
#include <gtest/gtest.h>
#include <zint.h>

#include <string>

#include "host/render/render.h"
#include "tests/support/render_decode.h"

namespace matrix_character_sets {

struct Row {
  const char* text;
  bool utf8;  // a character beyond U+00FF: UTF-8 with ECI 26; else Latin-1 without ECI
};
inline constexpr Row kRows[] = {
    {"常温 25°C", true},
    {"10×20 cm 箱", true},
    {"±0.5 山田", true},
    {"café ラテ", true},
    {"Preis 5 € für", true},
    {"Łódź Dvořák", true},
    {"中文 日本語", true},  // no Latin-1 character: UTF-8 and the ECI all the same
    {"🍣 寿司 ok", true},
    {"ø 12 mm", false},
    {"Ångström Zoë", false},
    {"25°C ±0.5 × 2", false},
    {"café crème", false},
    {"25°C", false},
};

// The symbol's panel: its menu, the data edit and "作成", zxing-cpp's and zint's names of it.
struct Panel {
  const char* name;
  const char* menu;
  int data, create;
  const char* format;  // zxing-cpp's name
  int zint;
};
inline constexpr Panel kPanels[] = {
    {"dm", "Data Matrix (ECC 200), GS1 Data Matrix", 2256, 2232, "DataMatrix", BARCODE_DATAMATRIX},
    {"pdf", "PDF417, コンパクトPDF417", 23949, 23924, "PDF417", BARCODE_PDF417},
};

// The text as ISO 8859-1 bytes (every character below U+0100).
inline std::string Latin1(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      out += static_cast<char>(((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    }
  }
  return out;
}

// The bytes the symbol of a row holds after its ECI (if any).
inline std::string ExpectedBytes(const Row& row) { return row.utf8 ? std::string(row.text) : Latin1(row.text); }

// zint's symbol for the UTF-8 text (ECI 26, or zint's default ISO 8859-1), drawn at 6 pixels a
// module with a quiet zone, read by zxing-cpp.
inline testing_support::Decoded ZintRead(int symbology, const std::string& text, bool utf8) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = symbology;
  s->input_mode = UNICODE_MODE;
  s->eci = utf8 ? 26 : 0;
  testing_support::Decoded read;
  if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) < 5) {
    constexpr int kScale = 6, kQuiet = 8;
    const bool pdf = symbology == BARCODE_PDF417;
    const int rowScale = pdf ? 3 * kScale : kScale;
    host::render::GrayImage image;
    image.width = (s->width + 2 * kQuiet) * kScale;
    image.height = s->rows * rowScale + 2 * kQuiet * kScale;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
    for (int r = 0; r < s->rows; ++r)
      for (int c = 0; c < s->width; ++c)
        if ((s->encoded_data[r][c >> 3] >> (c & 7)) & 1)
          for (int y = 0; y < rowScale; ++y)
            for (int x = 0; x < kScale; ++x)
              image.pixels[static_cast<std::size_t>(kQuiet * kScale + r * rowScale + y) * image.width +
                           (kQuiet + c) * kScale + x] = 0;
    const auto found = testing_support::Decode(image);
    if (found.size() == 1) read = found[0];
  }
  ZBarcode_Delete(s);
  return read;
}

// A symbol of the panel's kind made from the row's text, as zxing-cpp read it: the row's bytes, the
// ECI where the row is UTF-8 and none where it is Latin-1, and the bytes and ECI of zint's symbol.
inline void ExpectReadAsTyped(const testing_support::Decoded& read, const Row& row, const Panel& panel) {
  EXPECT_EQ(read.format, panel.format);
  // Without an ECI a reader guesses the character set of bytes beyond ASCII (zxing-cpp takes
  // "°C ±" for half-width katakana, from zint's symbol as from ours): the bytes are judged.
  if (row.utf8) {
    EXPECT_EQ(read.text, row.text);
  }
  EXPECT_EQ(read.hasEci, row.utf8);
  EXPECT_EQ(read.bytes, ExpectedBytes(row));
  const testing_support::Decoded zint = ZintRead(panel.zint, row.text, row.utf8);
  if (row.utf8) {
    EXPECT_EQ(zint.text, row.text) << "zint's symbol as zxing-cpp reads it";
  }
  EXPECT_EQ(read.bytes, zint.bytes);
  EXPECT_EQ(read.hasEci, zint.hasEci);
}

// What libdmtx 0.7.7 gives for a Data Matrix symbol of the row: the bytes as they stand, the ECI's
// value (26) as one byte before them.
inline std::string DmtxBytes(const Row& row) {
  return (row.utf8 ? std::string("\x1A") : std::string()) + ExpectedBytes(row);
}

}  // namespace matrix_character_sets
