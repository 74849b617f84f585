// Data Matrix and PDF417 through their panels with the texts Japanese labels carry: °C, ×, ±,
// accented names beside kana and kanji, €, Polish and Czech letters, an emoji. Each text goes into
// its symbol in one form: Latin-1 bytes when every character beyond ASCII lies in U+0080-U+00FF
// (no ECI), otherwise UTF-8 announced by ECI 000026, so that zxing-cpp (and libdmtx for Data
// Matrix) reads back exactly the text typed; the bytes equal those zint encodes for the same text
// (with ECI 26 for the mixed rows). One `qavi run` makes every symbol.
#include <gtest/gtest.h>
#include <zint.h>

#include <string>
#include <vector>

#include "host/render/render.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kDpi = 300;

struct Row {
  const char* text;
  bool utf8;  // a character beyond U+00FF: UTF-8 with ECI 26; else Latin-1 without ECI
};
const Row kRows[] = {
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
};

// The text as ISO 8859-1 bytes (every character below U+0100).
std::string Latin1(const std::string& utf8) {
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

// zint's symbol for the UTF-8 text (ECI 26, or zint's default ISO 8859-1), drawn at 6 pixels a
// module with a quiet zone, read by zxing-cpp.
testing_support::Decoded ZintRead(int symbology, const std::string& text, bool utf8) {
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

struct Panel {
  const char* name;
  const char* menu;
  int data, create, usage;
  const char* format;  // zxing-cpp's name
  int zint;
};
const Panel kPanels[] = {
    {"dm", "Data Matrix (ECC 200), GS1 Data Matrix", 2256, 2232, 2219, "DataMatrix", BARCODE_DATAMATRIX},
    {"pdf", "PDF417, コンパクトPDF417", 23949, 23924, 23918, "PDF417", BARCODE_PDF417},
};

TEST(MatrixCharacterSetsScript, EveryTextReadsBackAsTypedInOneForm) {
  std::string script;
  for (const Panel& panel : kPanels)
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
      const std::string name = std::string(panel.name) + std::to_string(i);
      // The panel's menu once: choosing it again would hide the panel.
      script += "document new width=200 height=120\n";
      if (i == 0) script += std::string("menu \"") + panel.menu + "\"\n";
      script += "control " + std::to_string(panel.data) + " text \"" + kRows[i].text + "\"\n";
      script += "expect " + std::to_string(panel.create) + " enabled\n";
      script += "control " + std::to_string(panel.create) + " click\n";
      script += "dump \"" + name + ".json\"\nexport \"" + name + ".png\" dpi=300\n";
    }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::string out = (dir.path() / "out").string();

  for (const Panel& panel : kPanels)
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
      const Row& row = kRows[i];
      SCOPED_TRACE(std::string(panel.name) + " " + row.text);
      const std::string name = std::string(panel.name) + std::to_string(i);
      const auto read = testing_support::ReadDumpedSymbol(out, (name + ".json").c_str(), (name + ".png").c_str(), kDpi);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].format, panel.format);
      // Without an ECI a reader guesses the character set of bytes beyond ASCII (zxing-cpp takes
      // "°C ±" for half-width katakana, from zint's symbol as from ours): the bytes are judged.
      if (row.utf8) {
        EXPECT_EQ(read[0].text, row.text);
      }
      EXPECT_EQ(read[0].hasEci, row.utf8);
      EXPECT_EQ(read[0].bytes, row.utf8 ? std::string(row.text) : Latin1(row.text));
      const testing_support::Decoded zint = ZintRead(panel.zint, row.text, row.utf8);
      if (row.utf8) {
        EXPECT_EQ(zint.text, row.text) << "zint's symbol as zxing-cpp reads it";
      }
      EXPECT_EQ(read[0].bytes, zint.bytes);
      EXPECT_EQ(read[0].hasEci, zint.hasEci);
      if (panel.zint == BARCODE_DATAMATRIX) {
        // libdmtx 0.7.7 gives the bytes as they stand, the ECI's value (26) as one byte before them.
        const testing_support::DumpedPage page = testing_support::ReadDumpedPage(out + "/" + name + ".json");
        ASSERT_EQ(page.symbols.size(), 1u);
        const auto png = testing_support::ReadPng(out + "/" + name + ".png");
        const dm_symbol_test::DmRead dmtx =
            dm_symbol_test::ReadWithDmtx(testing_support::CropPage(png, page.artboard, page.symbols[0].bounds, kDpi));
        ASSERT_TRUE(dmtx.found);
        EXPECT_EQ(dmtx.bytes, (row.utf8 ? std::string("\x1A") : std::string()) + read[0].bytes);
      }
    }
}

}  // namespace
