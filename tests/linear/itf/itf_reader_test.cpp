// ITF symbols built through the panel's steps into a document, rendered as the document is
// exported, and read by zxing-cpp with its ITF checksum validation on: the default GS1 symbol with
// its frame bearer, at 50 % and 100 %, and the free mode's 6- and 16-digit symbols.
#include <gtest/gtest.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <string>

#include "barcode/generate.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/itf/itf_art.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/support/render_decode.h"

namespace {

class ItfReaderTest : public art_builder_test::ArtBuilderTest {
 protected:
  ItfParams Block(const std::string& data, bool gs1) {
    ItfParams p;
    p.data[0] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), p.data + 1);
    p.gs1Standard = gs1;
    ResolveTextFont(p.textStyle, 7);
    return p;
  }
  std::string Read(const ItfParams& p) {
    const double dpi = 600 * 0.254 / (p.narrowWidth * p.scale);
    const auto image = testing_support::RenderForReading(doc(), NewGroup(), dpi);
    ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setFormats(ZXing::BarcodeFormat::ITF);
    hints.setValidateITFCheckSum(true);
    hints.setMaxNumberOfSymbols(1);
    const auto found = ZXing::ReadBarcodes(view, hints);
    return found.empty() ? "(nothing)" : found.front().text();
  }
};

TEST_F(ItfReaderTest, TheDefaultGsOneSymbolIsReadWithItsCheckDigit) {
  struct Case {
    std::string data;
    bool gs1;
    double scale;
    std::string read;
  };
  const Case cases[] = {{"1490123456789", true, 1.0, "14901234567891"},
                        {"1490123456789", true, 0.5, "14901234567891"},
                        {"12345", false, 1.0, "123457"},
                        {"123456789012345", false, 0.5, "1234567890123452"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    DeleteAll();
    globals().replacedGroup = nullptr;
    ItfParams p = Block(c.data, c.gs1);
    p.scale = c.scale;
    char check[kCheckTextBytes] = {};
    ASSERT_EQ(CheckItfData(p, check), 1);
    ASSERT_EQ(BuildItfArt(p, AIRealMatrix{1, 0, 0, 1, 60, 700}, 0), kNoErr);
    EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kItf));
    EXPECT_EQ(Read(p), c.read);
  }
}

// The panel type's row: a 6-digit code in the GS1 standard mode is refused by the creation path
// (nothing drawn, -1), so a regeneration never reports success for a symbol it did not replace.
TEST_F(ItfReaderTest, TheFrameworkRefusesAnUndrawableFormat) {
  ItfParams p = Block("1490123456789", true);
  globals().currentParams = &p;
  globals().encodedData[0] = 1;
  ASSERT_EQ(GenerateBarcodeByType(BarcodeType::kItf, nullptr, nullptr), kNoErr);
  EXPECT_EQ(Read(p), "14901234567891");
  DeleteAll();
  p.data[0] = 5;  // "14901"
  EXPECT_EQ(GenerateBarcodeByType(BarcodeType::kItf, nullptr, nullptr), -1);
  EXPECT_EQ(globals().encodedData[0], 0);
  EXPECT_EQ(p.symbolFormat, -1);
  globals().currentParams = nullptr;
}

}  // namespace
