// POSTNET: the encoder's table of cases, the caller's data left unchanged by a check, the standard
// figures of the default symbol, and the full and half bars of generated 5, 9 and 11 digit data
// against zint (libzint 2.11, BARCODE_POSTNET = 40, "zint -b 40"), whose two module rows give each
// bar's height.
#include <gtest/gtest.h>
#include <zint.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "barcode/symbology_table.h"
#include "plugin/globals.h"
#include "symbologies/linear/postal/postnet_art.h"
#include "tests/support/drawing_checks.h"
#include "tests/support/zint_bars.h"

namespace {

// Copies the data into a length-prefixed field: data[0] holds the byte count and the characters
// follow from data[1].
PostParams PostNet(std::string_view data) {
  PostParams p = PostNetDefaults();
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  p.textStyle.fontSize = 8;
  return p;
}

struct PostnetBuilt {
  // The drawing lives on the heap so that the whole result can be returned by value from
  // BuildPostnet.
  std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
  AIRealMatrix placement{};
  // Holds the error of the first step that failed, or kNoErr when the geometry was built.
  AIErr err = kNoErr;
};

// Sizes the drawing from the digit count and gives it one text slot. Paths and then text info are
// allocated, and any failure returns at once with its error in err. The digits passed in must
// already end with the check digit.
PostnetBuilt BuildPostnet(const PostParams& p, std::string_view digits) {
  PostnetBuilt b;
  BarcodeDrawing& d = *b.drawing;
  d.pathCount = PostNetPathCount(digits.size());
  d.textCount = 1;
  if ((b.err = d.AllocPaths()) != kNoErr) return b;
  if ((b.err = d.AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  b.err = BuildPostNetGeometry(p, digits, {}, d, b.placement);
  return b;
}

TEST(PostNetEncoder, Cases) {
  struct Case {
    std::string data;
    bool valid;
    std::string digits;
    char check;
    std::int32_t paths;
  };
  // The check digit brings the digit sum up to a multiple of 10. For example 1+2+3+4+5 = 15 gives
  // 5, and 19000 sums to 10 and gives 0. The path counts fit 5 per digit plus 3, so 6 digits give
  // 33. Only 5, 9 or 11 digits are accepted, with hyphens or a space between them.
  const Case cases[] = {
      {"12345", true, "123455", '5', 33},
      {"123-45-6789", true, "1234567895", '5', 53},
      {"12345678901", true, "123456789014", '4', 63},
      {"19000", true, "190000", '0', 33},  // a sum divisible by 10
      {"1234567", false, "", '?', 0},
      {"1234567890", false, "", '?', 0},
      {"1234", false, "", '?', 0},
      {"1-2-3", false, "", '?', 0},  // under 5 digits
      {"abcde", false, "", '?', 0},
      {"1234O56789", false, "", '?', 0},  // not the ZIP+4 123456789 with an O dropped
      {"12345 6789", true, "1234567895", '5', 53},
      {std::string(254, '1'), false, "", '?', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const PostNetEncoding e = EncodePostNet(c.data);
    EXPECT_EQ(e.valid, c.valid);
    EXPECT_EQ(e.digits, c.digits);
    EXPECT_EQ(e.check, c.check);
    if (c.valid) {
      // The readable text keeps the separators as typed, while the digits drop them.
      EXPECT_EQ(e.text, c.data + c.check);
      EXPECT_EQ(PostNetPathCount(e.digits.size()), c.paths);
    }
  }
}

// Points the global pointer at a fresh globals block and puts the saved one back at the end, so
// the encoded and readable text can be inspected in isolation.
TEST(PostNetEncoder, TheCheckLeavesTheBlocksDataUnchanged) {
  auto owned = std::make_unique<QaviGlobals>();
  QaviGlobals& g = *owned;
  QaviGlobals* saved = gQaviGlobals;
  gQaviGlobals = &g;
  const PostParams p = PostNet("12345");
  char check[kCheckTextBytes] = {};
  // Two rounds show that a repeated check does not append the check digit to the block's data a
  // second time.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(CheckPostNetData(p, check), 0);
    EXPECT_EQ(p.dataText(), "12345");
    EXPECT_STREQ(check, "5");
    // The lengths are prefixed: 6 stands for "123455".
    EXPECT_EQ(g.readableText[0], 6);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(g.encodedData.data() + 1), g.encodedData[0]), "123455");
  }
  EXPECT_NEAR(MeasurePostNetSize(p).width, 43.0784, 1e-9);
  EXPECT_EQ(CheckPostNetData(PostNet("1234567"), check), 1);
  EXPECT_STREQ(check, "?");
  // A refused check writes "?" and empties the encoded data.
  EXPECT_EQ(g.encodedData[0], 0);
  gQaviGlobals = saved;
}

TEST(PostNetGeometry, StandardFigures) {
  const PostParams p = PostNet("12345");
  // The second argument is the digit count with the check digit included.
  const PostNetSize size = MeasurePostNetSize(p, 6);
  EXPECT_NEAR(size.width, 43.0784, 1e-9);
  EXPECT_NEAR(size.height, 5.207, 1e-9);
  const PostnetBuilt b = BuildPostnet(p, "123455");
  ASSERT_EQ(b.err, kNoErr);
  const BarcodeDrawing& d = *b.drawing;
  ASSERT_EQ(d.pathCount, 33);
  const AIRealRect box = testing_support::BoxOf(d);
  EXPECT_NEAR((box.right - box.left) / kPointsPerMm, 43.0784, 1e-9);
  EXPECT_NEAR((box.top - box.bottom) / kPointsPerMm, 5.207, 1e-9);
  // Path 0 is skipped, so only the bars are checked against the box.
  for (std::int32_t i = 1; i < d.pathCount; ++i) {
    EXPECT_TRUE(testing_support::Inside(testing_support::Covered(d.paths[i]), box)) << i;
    EXPECT_NEAR(d.paths[i].points[1].v, d.paths[1].points[1].v, 1e-9) << "bars share the bottom line";
  }
  EXPECT_EQ(BuildPostnet(p, "12a").err, kBadParameterErr);
}

TEST(PostNetZint, FullAndHalfBarsEqualZints) {
  constexpr unsigned kSeed = 4026;
  // The seed is printed so that a failing run can be repeated; the lengths cycle 5, 9, 11 over the
  // 30 rounds.
  std::printf("POSTNET against zint: seed %u\n", kSeed);
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int round = 0; round < 30; ++round) {
    const std::size_t n = round % 3 == 0 ? 5 : round % 3 == 1 ? 9 : 11;
    std::string data;
    for (std::size_t i = 0; i < n; ++i) data.push_back(static_cast<char>('0' + digit(rng)));
    SCOPED_TRACE(data);
    const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(BARCODE_POSTNET, data);
    ASSERT_TRUE(z.error.empty()) << z.error;
    ASSERT_GE(z.rows.size(), 2u);
    std::string expected;
    // Each bar reaches zint's last row. A bar that also has a module in the first row is full (F),
    // otherwise it is half (H).
    for (std::size_t c = 0; c < static_cast<std::size_t>(z.width); ++c)
      if (z.rows.back()[c] == '1') expected.push_back(z.rows.front()[c] == '1' ? 'F' : 'H');

    const PostNetEncoding e = EncodePostNet(data);
    ASSERT_TRUE(e.valid);
    const PostnetBuilt b = BuildPostnet(PostNet(data), e.digits);
    ASSERT_EQ(b.err, kNoErr);
    const BarcodeDrawing& d = *b.drawing;
    // Path 1's top serves as the full-height reference, and any bar whose top differs from it
    // counts as half.
    const double top = d.paths[1].points[0].v;
    std::string drawn;
    for (std::int32_t i = 1; i < d.pathCount; ++i)
      drawn.push_back(std::abs(d.paths[i].points[0].v - top) < 1e-9 ? 'F' : 'H');
    EXPECT_EQ(drawn, expected);
  }
}

}  // namespace
