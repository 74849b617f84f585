// Code 93 symbols built through the panel's steps into a document, rendered as the document is
// exported and read by zxing-cpp (which expands the Full ASCII shifts), at 100 % and 250 %, plain
// and with a -20 um bar-width correction, a frame bearer and round ends; and the framework's
// creation path through the type's row.
#include <gtest/gtest.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/generate.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code93/code93_art.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/support/render_decode.h"

namespace {

Code93Params Code93(std::string_view data) {
  Code93Params p;
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  ResolveTextFont(p.textStyle, 1.75);
  return p;
}

class Code93ReaderTest : public art_builder_test::ArtBuilderTest {
 protected:
  std::string Read(double scale) {
    const double dpi = 600 * 0.254 / (0.254 * scale);  // about eight pixels a module
    const auto image = testing_support::RenderForReading(doc(), NewGroup(), dpi);
    ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setMaxNumberOfSymbols(1);
    hints.setFormats(ZXing::BarcodeFormat::Code93);
    for (auto& found : ZXing::ReadBarcodes(view, hints))
      if (found.isValid()) return found.text();
    return "(nothing)";
  }

  void ReadBack(std::string_view data, const std::string& expected) {
    for (const double scale : {1.0, 2.5})
      for (const bool dressed : {false, true}) {
        SCOPED_TRACE(testing::Message() << data << " scale " << scale << (dressed ? " dressed" : ""));
        DeleteAll();
        globals().replacedGroup = nullptr;
        Code93Params p = Code93(data);
        p.scale = scale;
        if (dressed) {
          p.barWidthCorrection = -20;
          p.bearerKind = 0;
          p.bearerWidth = 0.5;
          p.roundBarEnds = 1;
        }
        char check[kCheckTextBytes] = {};
        ASSERT_EQ(CheckCode93Data(p, check), 1);
        ASSERT_EQ(BuildCode93Art(p, AIRealMatrix{1, 0, 0, 1, 60, 700}, 0), kNoErr);
        EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kCode93));
        EXPECT_EQ(Read(scale), expected);
      }
  }
};

TEST_F(Code93ReaderTest, Standard) { ReadBack("0123-CODE93", "0123-CODE93"); }

TEST_F(Code93ReaderTest, ShiftsLowerCaseAndControlCharacters) {
  ReadBack("Code 93: a+b=c!<CR><LF>x<DEL>", "Code 93: a+b=c!\r\nx\x7F");
  ReadBack("<TAB>{q}~@`", "\t{q}~@`");
}

TEST_F(Code93ReaderTest, TheFrameworkCreatesTheTypeThroughItsRow) {
  Code93Params p = Code93("QAVI-93");
  globals().currentParams = &p;
  globals().encodedData[0] = 1;  // something was encoded before: the creation path runs
  ASSERT_EQ(GenerateBarcodeByType(BarcodeType::kCode93, nullptr, nullptr), kNoErr);
  EXPECT_EQ(Read(1), "QAVI-93");
  const Code93Params refused = Code93(std::string(200, 'a'));
  globals().currentParams = const_cast<Code93Params*>(&refused);
  EXPECT_EQ(GenerateBarcodeByType(BarcodeType::kCode93, nullptr, nullptr), -1);
  EXPECT_EQ(globals().encodedData[0], 0);
  globals().currentParams = nullptr;
}

}  // namespace
