// Code 39 and NW-7 symbols built through the panels' steps into a document, rendered as the
// document is exported, and read by zxing-cpp (Code 39 with its checksum validation or its extended
// mode, Codabar returning its start and end characters), at 100 % and 250 %, plain and with a
// -20 um bar-width correction, a frame bearer and round ends.
#include <gtest/gtest.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <string>
#include <type_traits>

#include "barcode/generate.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code39/code39_art.h"
#include "symbologies/linear/nw7/nw7_art.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/linear/common/wide_narrow_test_support.h"
#include "tests/support/render_decode.h"

namespace {

struct ReaderSettings {
  bool code39CheckSum = false;
  bool code39Extended = false;
};

struct Variant {
  double scale;
  bool dressed;  // -20 um correction, frame bearer of 0.5 mm, round ends
};
constexpr Variant kVariants[] = {{1.0, false}, {2.5, false}, {1.0, true}, {2.5, true}};

class WideNarrowReaderTest : public art_builder_test::ArtBuilderTest {
 protected:
  template <class Params>
  void Dress(Params& p, const Variant& v) {
    ResolveTextFont(p.textStyle, 1.75);
    p.scale = v.scale;
    if (v.dressed) {
      p.barWidthCorrection = -20;
      p.bearerKind = 0;
      p.bearerWidth = 0.5;
      p.roundBarEnds = 1;
    }
  }

  // Renders the new symbol with the narrow element about six pixels wide and reads it.
  std::string Read(double narrowMm, double scale, const ReaderSettings& r) {
    const double dpi = 600 * 0.254 / (narrowMm * scale);
    const auto image = testing_support::RenderForReading(doc(), NewGroup(), dpi);
    ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setMaxNumberOfSymbols(1);
    hints.setFormats(ZXing::BarcodeFormat::Code39 | ZXing::BarcodeFormat::Codabar);
    hints.setValidateCode39CheckSum(r.code39CheckSum);
    hints.setTryCode39ExtendedMode(r.code39Extended);
    hints.setReturnCodabarStartEnd(true);
    for (auto& found : ZXing::ReadBarcodes(view, hints))
      if (found.isValid()) return std::string(ZXing::ToString(found.format())) + ": " + found.text();
    return "(nothing)";
  }

  // Builds the block's symbol through its panel steps in every variant and reads it.
  template <class Params>
  void ReadVariants(Params p, const ReaderSettings& r, const std::string& expected) {
    constexpr bool isCode39 = std::is_same_v<Params, Code39Params>;
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(testing::Message() << "scale " << v.scale << (v.dressed ? " dressed" : ""));
      DeleteAll();
      globals().replacedGroup = nullptr;
      Dress(p, v);
      char check[kCheckTextBytes] = {};
      const AIRealMatrix at{1, 0, 0, 1, 60, 700};
      if constexpr (isCode39) {
        ASSERT_EQ(CheckCode39Data(p, check), 1);
        ASSERT_EQ(BuildCode39Art(p, at, 0), kNoErr);
      } else {
        ASSERT_EQ(CheckNw7Data(p, check), 1);
        ASSERT_EQ(BuildNw7Art(p, at, 0), kNoErr);
      }
      EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(isCode39 ? BarcodeKind::kCode39 : BarcodeKind::kNw7));
      EXPECT_EQ(Read(p.narrowWidth, p.scale, r), expected);
    }
  }
};

TEST_F(WideNarrowReaderTest, Code39Standard) {
  ReadVariants(wide_narrow_test::Code39("0123-CODE39"), {}, "Code39: 0123-CODE39");
}

TEST_F(WideNarrowReaderTest, Code39WithItsModulus43Check) {
  // zxing-cpp validates the check character and leaves it out of the text.
  ReadVariants(wide_narrow_test::Code39("0123-CODE39", false, 2), {.code39CheckSum = true}, "Code39: 0123-CODE39");
}

TEST_F(WideNarrowReaderTest, Code39FullAscii) {
  ReadVariants(wide_narrow_test::Code39("code39<CR>", true), {.code39Extended = true}, "Code39: code39\r");
}

TEST_F(WideNarrowReaderTest, Nw7) { ReadVariants(wide_narrow_test::Nw7("0123456789"), {}, "Codabar: A0123456789A"); }

TEST_F(WideNarrowReaderTest, Nw7WithModulus16AndAnExcludedStartLetter) {
  Nw7Params p = wide_narrow_test::Nw7("123", 2, kNw7Modulus16Kind, "A");
  p.stopChar = 2;
  ReadVariants(p, {}, "Codabar: A1239B");
}

// The panel types' rows: the framework's creation path checks the block and draws it.
TEST_F(WideNarrowReaderTest, TheFrameworkCreatesBothTypesThroughTheirRows) {
  Code39Params code39 = wide_narrow_test::Code39("AB12");
  ResolveTextFont(code39.textStyle, 1.75);
  globals().currentParams = &code39;
  globals().encodedData[0] = 1;  // something was encoded before: the creation path runs
  ASSERT_EQ(GenerateBarcodeByType(BarcodeType::kCode39, nullptr, nullptr), kNoErr);
  EXPECT_EQ(Read(code39.narrowWidth, 1, {}), "Code39: AB12");
  // Refused data: the creation path answers -1 and leaves the encoded characters empty.
  wide_narrow_test::SetData(code39, "A*B");
  EXPECT_EQ(GenerateBarcodeByType(BarcodeType::kCode39, nullptr, nullptr), -1);
  EXPECT_EQ(globals().encodedData[0], 0);

  DeleteAll();
  globals().replacedGroup = nullptr;
  Nw7Params nw7 = wide_narrow_test::Nw7("4567");
  ResolveTextFont(nw7.textStyle, 1.75);
  globals().currentParams = &nw7;
  globals().encodedData[0] = 1;
  ASSERT_EQ(GenerateBarcodeByType(BarcodeType::kNw7, nullptr, nullptr), kNoErr);
  EXPECT_EQ(Read(nw7.narrowWidth, 1, {}), "Codabar: A4567A");
  globals().currentParams = nullptr;
}

}  // namespace
