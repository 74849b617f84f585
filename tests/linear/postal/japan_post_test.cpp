// Japan Post customer barcode: the encoder's table of cases (published example 1008799, a
// 26300233-30-8-403 address, letters, truncation and refusals), the standard figures of the default
// symbol, and the bar classes of generated data against zint (libzint 2.11, BARCODE_JAPANPOST = 76,
// "zint -b 76"), whose three module rows give each bar's class.
#include <gtest/gtest.h>
#include <zint.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "barcode/panel/data_fault.h"
#include "barcode/symbology_table.h"
#include "plugin/globals.h"
#include "symbologies/linear/postal/japan_post.h"
#include "symbologies/linear/postal/japan_post_art.h"
#include "tests/support/drawing_checks.h"
#include "tests/support/zint_bars.h"

namespace {

PostParams Post(std::string_view data) {
  PostParams p;
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  p.textStyle.fontSize = 8;
  p.textStyle.fontIndex = 2;
  return p;
}

struct Built {
  std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
  AIRealMatrix placement{};
  AIErr err = kNoErr;
};

Built Build(const PostParams& p, std::string_view encoded, const SymbolGeometryContext& ctx = {}) {
  Built b;
  BarcodeDrawing& d = *b.drawing;
  d.pathCount = kPostPathCount;
  d.textCount = 1;
  if ((b.err = d.AllocPaths()) != kNoErr) return b;
  if ((b.err = d.AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  b.err = BuildPostGeometry(p, encoded, ctx, d, b.placement);
  return b;
}

struct EncodeCase {
  std::string data;
  bool valid;
  std::string encoded;  // 21 codes when valid; "" means: not checked
  std::string check;
};

TEST(JapanPostEncoder, Cases) {
  const std::string twentyDigits = "01234567890123456789";
  const EncodeCase cases[] = {
      // 1, 0, 0, 8, 7, 9, 9, thirteen CC4; sum 216, 216 mod 19 = 7, check value 12.
      {"1008799", true, "1008799eeeeeeeeeeeeec", "CC2"},
      {"26300233-30-8-403", true, "", "5"},
      {"A", true, "b0eeeeeeeeeeeeeeeeee3", "3"},
      {"Z", true, "d5eeeeeeeeeeeeeeeeeef", "CC5"},
      // The tail after the 20th position is not examined.
      {twentyDigits + "abc def", true, twentyDigits + "5", "5"},
      // A capital starting at position 20 keeps only its control code ("K": CC2).
      {"0123456789012345678K9", true, "", ""},
      // One digit and nineteen CC4 (266 = 14 x 19): the check value is 19 - digit, or 0.
      {"0", true, "", "0"},
      {"9", true, "", "-"},
      {"1", true, "", "CC8"},
      {"1008799a", false, "", "?"},
      {"100 8799", false, "", "?"},
      {"", false, "", "?"},
      {std::string(254, '1'), false, "", "?"},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.data);
    const PostEncoding e = EncodePost(c.data);
    EXPECT_EQ(e.valid, c.valid);
    if (!c.valid) {
      EXPECT_EQ(e.check, "?");
      EXPECT_TRUE(e.encoded.empty());
      continue;
    }
    ASSERT_EQ(e.encoded.size(), kPostEncodedLength);
    if (!c.encoded.empty()) {
      EXPECT_EQ(e.encoded, c.encoded);
    }
    if (!c.check.empty()) {
      EXPECT_EQ(e.check, c.check);
    }
  }
  EXPECT_EQ(EncodePost("0123456789012345678K9").encoded.substr(0, 20), "0123456789012345678c");
  EXPECT_TRUE(EncodePost(std::string(253, '1')).valid);
}

// A postal code written as it is printed, "100-0013", has one reading: its hyphen stands there for the
// eye and is read away (said so); a "-" anywhere else among the postal code's seven digits is refused,
// naming the digits the postal code takes. The address after it keeps its hyphens.
TEST(JapanPostEncoder, APostalCodesHyphenAfterThreeDigitsIsReadAway) {
  const PostEncoding plain = EncodePost("10000131-3-2");
  const PostEncoding hyphen = EncodePost("100-00131-3-2");
  ASSERT_TRUE(plain.valid && hyphen.valid);
  EXPECT_EQ(hyphen.encoded, plain.encoded);
  EXPECT_EQ(hyphen.check, plain.check);
  EXPECT_TRUE(hyphen.postalHyphen);
  EXPECT_FALSE(plain.postalHyphen);
  for (const char* refused : {"1000-0131-3-2", "10-000131-3-2", "100-000-131", "-1000013"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(EncodePost(refused).valid);
  }
  EXPECT_TRUE(EncodePost("1000013-1").valid) << "the address's hyphen after the seven digits";

  auto owned = std::make_unique<QaviGlobals>();
  QaviGlobals* saved = gQaviGlobals;
  gQaviGlobals = owned.get();
  char check[kCheckTextBytes] = {};
  EXPECT_EQ(CheckPostData(Post("100-00131-3-2"), check), 0);
  EXPECT_EQ(DataHintNote(), "郵便番号の 3 桁の後の「-」は省いて読みました");
  EXPECT_TRUE(DataReadAway());
  EXPECT_EQ(CheckPostData(Post("1000-0131-3-2"), check), 1);
  EXPECT_EQ(DataFaultNote(),
            "郵便番号は 7 桁の数字で入力してください（5 文字目の「-」は使えません。3 桁の後の「-」は省いて読みます: 100-0013）");
  gQaviGlobals = saved;
}

TEST(JapanPostGeometry, StandardFigures) {
  const PostParams p = Post("1008799");
  const PostSize size = MeasurePostSize(p);
  EXPECT_NEAR(size.width, 83.8, 1e-9);
  EXPECT_NEAR(size.height, 7.6, 1e-9);

  const Built b = Build(p, EncodePost("1008799").encoded);
  ASSERT_EQ(b.err, kNoErr);
  const BarcodeDrawing& d = *b.drawing;
  ASSERT_EQ(d.pathCount, 68);
  EXPECT_EQ(d.lastStyledPath, 1);
  const AIRealRect box = testing_support::BoxOf(d);
  EXPECT_NEAR((box.right - box.left) / kPointsPerMm, 83.8, 1e-9);
  EXPECT_NEAR((box.top - box.bottom) / kPointsPerMm, 7.6, 1e-9);
  // Start code: long, then descender (a semi-long bar of 2.4 mm).
  const auto length = [&](int i) { return (d.paths[i].points[0].v - d.paths[i].points[1].v) / kPointsPerMm; };
  EXPECT_NEAR(length(1), 3.6, 1e-9);
  EXPECT_NEAR(length(2), 2.4, 1e-9);
  EXPECT_NEAR(d.paths[1].lineWidth / kPointsPerMm, 0.6, 1e-9);
  EXPECT_NEAR((d.paths[2].points[0].h - d.paths[1].points[0].h) / kPointsPerMm, 1.2, 1e-9);
  for (std::int32_t i = 1; i < d.pathCount; ++i)
    EXPECT_TRUE(testing_support::Inside(testing_support::Covered(d.paths[i]), box)) << i;
}

TEST(JapanPostGeometry, TextCorrectionAndRefusedCodes) {
  PostParams p = Post("1008799");
  p.textShown = 1;
  p.textPlacement = 2;
  p.textX = 10;
  p.textY = -30;
  p.barWidthCorrection = -1000;  // more than the bar: drawn with width 0
  const Built b = Build(p, EncodePost("1008799").encoded);
  ASSERT_EQ(b.err, kNoErr);
  ASSERT_EQ(b.drawing->textCount, 1);
  EXPECT_EQ(TextInfoText(b.drawing->textInfo[0]), "1008799");
  EXPECT_EQ(b.drawing->textInfo[0].justification, kJustifyRight);
  EXPECT_DOUBLE_EQ(b.drawing->textInfo[0].x, 10);
  EXPECT_DOUBLE_EQ(b.drawing->textInfo[0].y, -30);
  EXPECT_EQ(b.drawing->paths[0].groupLevel, 1);
  EXPECT_EQ(b.drawing->paths[5].lineWidth, 0);
  // Bytes another symbology left in the work record are not drawn.
  EXPECT_EQ(Build(p, std::string(21, 'Z')).err, kBadParameterErr);
  EXPECT_EQ(Build(p, "1008799").err, kBadParameterErr);
}

TEST(JapanPostGeometry, MeasureNeedsNoEncoding) {
  // The size comes from the block alone, whatever the work record holds.
  auto owned = std::make_unique<QaviGlobals>();
  QaviGlobals& g = *owned;
  QaviGlobals* saved = gQaviGlobals;
  gQaviGlobals = &g;
  g.encodedData[0] = 21;
  std::memset(g.encodedData.data() + 1, 0xFF, 21);
  EXPECT_NEAR(MeasurePostSize(Post("x")).width, 83.8, 1e-9);
  char check[kCheckTextBytes] = {};
  EXPECT_EQ(CheckPostData(Post("1008799"), check), 0);
  EXPECT_STREQ(check, "CC2");
  EXPECT_EQ(g.encodedData[0], 21);
  EXPECT_EQ(CheckPostData(Post("abc"), check), 1);
  EXPECT_STREQ(check, "?");
  EXPECT_EQ(g.encodedData[0], 0);
  gQaviGlobals = saved;
}

// 'L' long, 'A' ascender, 'D' descender, 'T' timing: from the drawing at scale 1.
std::string BarClassesOf(const BarcodeDrawing& d, const PostParams& p) {
  const PostLengths l = PostLengthsOf(p);
  const double yTop = -l.top;
  std::string out;
  for (std::int32_t i = 1; i < d.pathCount; ++i) {
    const bool top = std::abs(d.paths[i].points[0].v - yTop) < 1e-9;
    const bool bottom = std::abs(d.paths[i].points[1].v - (yTop - l.longBar)) < 1e-9;
    out.push_back(top && bottom ? 'L' : top ? 'A' : bottom ? 'D' : 'T');
  }
  return out;
}

// zint's three rows, one bar every other column.
std::string ZintBarClasses(const testing_support::ReferenceSymbol& z) {
  std::string out;
  for (int c = 0; c < z.width; c += 2) {
    const bool top = z.rows[0][static_cast<std::size_t>(c)] == '1';
    const bool mid = z.rows[1][static_cast<std::size_t>(c)] == '1';
    const bool bottom = z.rows[2][static_cast<std::size_t>(c)] == '1';
    out.push_back(!mid ? '?' : top && bottom ? 'L' : top ? 'A' : bottom ? 'D' : 'T');
  }
  return out;
}

TEST(JapanPostZint, BarClassesEqualZints) {
  constexpr unsigned kSeed = 2612;
  std::printf("Japan Post against zint: seed %u\n", kSeed);
  std::mt19937 rng(kSeed);
  const std::string alphabet = "0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 20);
  for (int round = 0; round < 60; ++round) {
    std::string data;
    std::size_t positions = 0;
    const int n = length(rng);
    while (static_cast<int>(data.size()) < n) {
      const char c = alphabet[pick(rng)];
      // the postal code's seven positions take no "-" (the one after three digits is read away)
      if (c == '-' && data.size() < 7) continue;
      const std::size_t need = (c >= 'A' && c <= 'Z') ? 2 : 1;
      if (positions + need > kPostBodyLength) break;
      positions += need;
      data.push_back(c);
    }
    SCOPED_TRACE(data);
    const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(BARCODE_JAPANPOST, data);
    ASSERT_TRUE(z.error.empty()) << z.error;
    ASSERT_EQ(z.rows.size(), 3u);
    const PostParams p = Post(data);
    const PostEncoding e = EncodePost(data);
    ASSERT_TRUE(e.valid);
    const Built b = Build(p, e.encoded);
    ASSERT_EQ(b.err, kNoErr);
    EXPECT_EQ(BarClassesOf(*b.drawing, p), ZintBarClasses(z));
  }
}

}  // namespace
