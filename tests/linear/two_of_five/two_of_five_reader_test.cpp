// Interleaved 2 of 5 symbols built through the panel's steps into a document, rendered as the
// document is exported, and read by zxing-cpp: generated digit strings (fixed seed, printed) with
// every bearer kind, at 50 %, 100 % and 250 %, with a bar-width correction and round ends, and
// inverted (read as a negative).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "barcode/generate.h"
#include "barcode/symbology_table.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/linear/two_of_five/two_of_five_test_support.h"
#include "tests/support/render_decode.h"
#include "symbologies/linear/two_of_five/two_of_five_art.h"

namespace {

class TwoOf5ReaderTest : public art_builder_test::ArtBuilderTest {
 protected:
  // A block for the data with a font of the host's list.
  TofParams Block(const std::string& data) {
    TofParams p = tof_test::Params(data);
    ResolveTextFont(p.textStyle, 1.75);
    return p;
  }
  // Renders the new symbol at a resolution that gives the narrow element about six pixels, with
  // 12 points of white around its bounds (which hold its quiet zones).
  std::string Read(const TofParams& p, bool negate) {
    const double dpi = 600 * 0.254 / (p.narrowWidth * p.scale);
    auto image = testing_support::RenderForReading(doc(), NewGroup(), dpi, 12);
    if (negate)
      for (auto& px : image.pixels) px = static_cast<std::uint8_t>(255 - px);
    const auto found = testing_support::Decode(image);
    return found.empty() ? "(nothing)" : found.front().format + ": " + found.front().text;
  }
};

struct Variant {
  std::int16_t bearerKind;
  double bearerWidth;
  double scale;
  double correction;
  bool round;
  bool inverted;
};

constexpr Variant kVariants[] = {
    {2, 0, 1.0, 0, false, false},     {0, 0.5, 1.0, 0, false, false},  {1, 0.6, 1.0, 0, false, false},
    {0, 0, 1.0, 0, false, false},     {2, 0, 0.5, 0, false, false},    {1, 0.6, 0.5, 0, false, false},
    {2, 0, 2.5, 0, false, false},     {0, 0.5, 2.5, 0, false, false},  {2, 0, 1.0, -20, true, false},
    {0, 0.5, 0.5, -20, true, false},  {1, 0.6, 2.5, -20, true, false}, {2, 0, 1.0, 0, false, true},
    {0, 0.5, 1.0, -20, true, true},
};

TEST_F(TwoOf5ReaderTest, GeneratedDigitsAreReadBack) {
  const unsigned seed = 22012;
  std::printf("Interleaved 2 of 5 reader test seed %u\n", seed);
  std::mt19937 random(seed);
  for (const Variant& v : kVariants)
    for (int repeat = 0; repeat < 2; ++repeat) {
      std::string data;
      const int length = 6 + static_cast<int>(random() % 35);
      for (int i = 0; i < length; ++i) data.push_back(static_cast<char>('0' + random() % 10));
      SCOPED_TRACE(testing::Message() << data << " bearer " << v.bearerKind << '/' << v.bearerWidth << " scale "
                                      << v.scale << " correction " << v.correction << (v.round ? " round" : "")
                                      << (v.inverted ? " inverted" : ""));
      DeleteAll();
      globals().replacedGroup = nullptr;
      TofParams p = Block(data);
      p.bearerKind = v.bearerKind;
      p.bearerWidth = v.bearerWidth;
      p.scale = v.scale;
      p.barWidthCorrection = v.correction;
      p.roundBarEnds = v.round;
      p.inverted = v.inverted;
      char check[kCheckTextBytes] = {};
      ASSERT_EQ(CheckTwoOf5Data(p, check), 1);
      const std::string digits(reinterpret_cast<const char*>(globals().encodedData.data() + 1), globals().encodedData[0]);
      ASSERT_EQ(BuildTwoOf5Art(p, AIRealMatrix{1, 0, 0, 1, 60, 700}, 0), kNoErr);
      EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kInterleaved2of5));
      EXPECT_EQ(Read(p, v.inverted), "ITF: " + digits);
    }
}

// The panel type's row: the framework's creation path encodes the block and draws it.
TEST_F(TwoOf5ReaderTest, TheFrameworkCreatesTheSymbolThroughTheTypesRow) {
  TofParams p = Block("1490123456789");
  globals().currentParams = &p;
  globals().encodedData[0] = 1;  // something was encoded before: the creation path runs
  ASSERT_EQ(GenerateBarcodeByType(BarcodeType::kInterleaved2of5, nullptr, nullptr), kNoErr);
  EXPECT_EQ(Read(p, false), "ITF: 01490123456789");
  // Refused data: the creation path answers -1 and empties the encoded digits.
  p.data[0] = 1;
  p.data[1] = '7';
  p.checkOption = 1;
  EXPECT_EQ(GenerateBarcodeByType(BarcodeType::kInterleaved2of5, nullptr, nullptr), -1);
  EXPECT_EQ(globals().encodedData[0], 0);
  globals().currentParams = nullptr;
}

}  // namespace
