// Code 93: the encoder's table of cases (the default data, the published "TEST93" example, shifts,
// mnemonics, comments, excluded characters, limits), the symbol's standard figures, and the module
// pattern of generated data against zint (libzint 2.11, BARCODE_CODE93 = 25, "zint -b 25").
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "symbologies/linear/code93/code93.h"
#include "tests/support/drawing_checks.h"
#include "tests/support/zint_bars.h"

namespace {

// Builds panel parameters with the data length-prefixed: the first byte holds the count, so data
// up to 255 bytes fit. At most one byte less than the field's size is copied from the excluded
// characters, and a fixed font is set so the geometry can place its text.
Code93Params Code93With(std::string_view data, std::string_view excluded = {}) {
  Code93Params p;
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  if (!excluded.empty())
    std::memcpy(p.excludedChars, excluded.data(), std::min(excluded.size(), sizeof p.excludedChars - 1));
  p.textStyle.fontSize = 5.6;
  p.textStyle.fontIndex = 3;
  return p;
}

// Holds one build's results; err keeps the code of the first step that failed, and later fields
// keep their state from when it stopped.
struct Built {
  std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
  Code93Encoding encoding;
  AIRealMatrix placement{};
  AIErr err = kNoErr;
};

// Follows the encode, size, allocate, lay out order. pathCount and textCount are set before the
// Alloc calls, which take no size. An allocation failure returns at once, without geometry.
Built Build(const Code93Params& p, const SymbolGeometryContext& ctx = {}) {
  Built b;
  b.encoding = CheckCode93(p);
  BarcodeDrawing& d = *b.drawing;
  d.pathCount = Code93PathCount(p, b.encoding.encoded.size());
  d.textCount = 1;
  if ((b.err = d.AllocPaths()) != kNoErr) return b;
  if ((b.err = d.AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  b.err = BuildCode93Geometry(p, b.encoding.text, b.encoding.encoded, ctx, d, b.placement);
  return b;
}

TEST(Code93Encoder, Cases) {
  struct Case {
    std::string data;
    std::string excluded;
    bool valid;
    std::string text;
    std::string encoded;  // without C and K; "" = not checked
    std::string check;    // "" = not checked
  };
  const Case cases[] = {
      {"0123-CODE93", "", true, "0123-CODE93", "0123-CODE93", "0N"},
      {"TEST93", "", true, "TEST93", "TEST93", "+6"},
      {"a", "", true, "a", "~A", ""},
      {"AB<CR>", "", true, "AB", "AB{M", ""},
      {"A<;note>B", "", true, "AB", "AB", ""},
      {"A<XY>B", "", true, "A<XY>B", "A|GXY|IB", ""},  // unknown mnemonic: ordinary characters
      {"A\r\nB", "", true, "AB", "AB", ""},             // typed line breaks dropped
      {"A-B.C", "-.", true, "A-B.C", "ABC", ""},        // excluded: shown, not encoded
      {"", "", false, "", "", "??"},
      {std::string(253, 'A'), "", false, "", "", "??"},
      {std::string(200, 'a'), "", false, "", "", "??"},  // 400 expanded characters
      {"caf\xC3\xA9", "", false, "", "", "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const Code93Encoding e = CheckCode93(Code93With(c.data, c.excluded));
    EXPECT_EQ(e.valid, c.valid);
    if (!c.valid) {
      EXPECT_EQ(e.check, "??");
      EXPECT_TRUE(e.encoded.empty());
      continue;
    }
    EXPECT_EQ(e.text, c.text);
    if (!c.encoded.empty()) {
      // Drops the two check characters C and K. "0123-CODE93" encodes to 13 characters, and the
      // first 11 are compared.
      EXPECT_EQ(e.encoded.substr(0, e.encoded.size() - 2), c.encoded);
    }
    if (!c.check.empty()) {
      EXPECT_EQ(e.check, c.check);
    }
  }
  EXPECT_EQ(CheckCode93(Code93With("0123-CODE93")).encoded.size(), 13u);
  // Limits: 252 plain characters pass and 253 fail. Each lower-case letter expands to a shift plus
  // a letter, so 126 of them make 252 (valid) and 127 make 254 (refused).
  EXPECT_TRUE(CheckCode93(Code93With(std::string(252, 'A'))).valid);
  EXPECT_TRUE(CheckCode93(Code93With(std::string(126, 'a'))).valid);  // 252 expanded
  EXPECT_FALSE(CheckCode93(Code93With(std::string(127, 'a'))).valid);
}

TEST(Code93Encoder, ShiftChecksShowTheirNames) {
  // Search short data for a check pair with a shift; its display uses the shift's name.
  bool seen = false;
  // Tries letter-digit pairs until one's first check character (second from the end of encoded) is
  // the shift plus; !seen stops both loops there.
  for (char a = 'A'; a <= 'Z' && !seen; ++a)
    for (char b = '0'; b <= '9' && !seen; ++b) {
      const Code93Encoding e = EncodeCode93(std::string{a, b}, {});
      const char c = e.encoded[e.encoded.size() - 2];
      if (c != kCode93ShiftPlus) continue;
      EXPECT_EQ(e.check.substr(0, 3), "(+)") << a << b;
      seen = true;
    }
  EXPECT_TRUE(seen);
}

TEST(Code93Geometry, StandardFigures) {
  Code93Params p = Code93With("0123-CODE93");
  const Built b = Build(p);
  ASSERT_EQ(b.err, kNoErr);
  const std::size_t n = b.encoding.encoded.size();
  // Each encoded character, checks included, takes 9 modules, and the start, stop and termination
  // bar add 19. With n = 13 that is 136 modules of 0.254 mm, 34.544 mm, plus two 2.54 mm light
  // margins.
  const double bars = (19.0 + 9.0 * static_cast<double>(n)) * 0.254;
  const AIRealRect box = testing_support::BoxOf(*b.drawing);
  EXPECT_NEAR((box.right - box.left) / kPointsPerMm, bars + 2 * 2.54, 1e-9);
  EXPECT_NEAR(MeasureCode93Size(p, n), bars + 2 * 2.54, 1e-9);
  // Size basis 2 measures the bars alone, without light margins. A 0.5 mm frame bearer adds 1 mm,
  // one width on each side.
  p.sizeBasis = 2;
  EXPECT_NEAR(MeasureCode93Size(p, n), bars, 1e-9);
  p.sizeBasis = 0;
  p.bearerKind = 0;
  p.bearerWidth = 0.5;
  EXPECT_NEAR(MeasureCode93Size(p, n), bars + 2 * 2.54 + 1, 1e-9);
  // With n = 13 that is 48 paths with the bearer and 47 with a zero-width one, which is what the
  // default build allocated.
  EXPECT_EQ(Code93PathCount(p, n), static_cast<std::int32_t>(3 * n + 9));
  p.bearerWidth = 0;  // a frame of no width: one path less
  EXPECT_EQ(Code93PathCount(p, n), static_cast<std::int32_t>(3 * n + 8));
  EXPECT_EQ(b.drawing->pathCount, static_cast<std::int32_t>(3 * n + 8));
  // Standard layout: centred.
  ASSERT_EQ(b.drawing->textCount, 1);
  EXPECT_EQ(b.drawing->textInfo[0].justification, kJustifyCentre);
  EXPECT_EQ(TextInfoText(b.drawing->textInfo[0]), "0123-CODE93");
}

TEST(Code93Geometry, RoundEndsShortenAOneMillimetreBarByOneMillimetre) {
  Code93Params p = Code93With("0123-CODE93");
  p.moduleWidth = 0.25;  // the start character's 4-module bar is 1 mm wide
  const Built square = Build(p);
  p.roundBarEnds = 1;
  const Built round = Build(p);
  ASSERT_EQ(square.err, kNoErr);
  ASSERT_EQ(round.err, kNoErr);
  // Round caps (lineCap 1) reach half the line width past each end point. The 1 mm bar's path must
  // therefore be 1 mm shorter to keep the same drawn length.
  const std::int32_t wide = square.drawing->lastStyledPath + 2;
  const BarPath& s = square.drawing->paths[wide];
  const BarPath& r = round.drawing->paths[wide];
  EXPECT_NEAR(s.lineWidth / kPointsPerMm, 1.0, 1e-9);
  EXPECT_EQ(r.lineCap, 1);
  const double squareLength = s.points[0].v - s.points[1].v;
  const double roundLength = r.points[0].v - r.points[1].v;
  EXPECT_NEAR((squareLength - roundLength) / kPointsPerMm, 1.0, 1e-9);
}

// The modules the bars cover from the left edge of the first bar (scale 1, no bearers).
std::string ModulesOf(const BarcodeDrawing& d, double module) {
  // points[0].h is a bar's centre, so subtracting half the width gives its left edge. Each bar's
  // start and length are rounded to whole modules, gaps are filled with '0', and the string ends
  // at the last bar's right edge.
  const double x0 = d.paths[d.lastStyledPath].points[0].h - d.paths[d.lastStyledPath].lineWidth / 2;
  std::string modules;
  for (std::int32_t i = d.lastStyledPath; i < d.pathCount; ++i) {
    const BarPath& bar = d.paths[i];
    const auto first = static_cast<std::size_t>(std::lround((bar.points[0].h - bar.lineWidth / 2 - x0) / module));
    const auto count = static_cast<std::size_t>(std::lround(bar.lineWidth / module));
    if (modules.size() < first + count) modules.resize(first + count, '0');
    for (std::size_t m = first; m < first + count; ++m) modules[m] = '1';
  }
  return modules;
}

TEST(Code93Zint, ModulesEqualZints) {
  // The fixed seed is printed so a failing round can be rerun.
  constexpr unsigned kSeed = 9325;
  std::printf("Code 93 against zint: seed %u\n", kSeed);
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<int> printable(32, 126);
  std::uniform_int_distribution<int> control(1, 31);
  std::uniform_int_distribution<int> length(1, 40);
  for (int round = 0; round < 80; ++round) {
    std::string data;
    const int n = length(rng);
    for (int i = 0; i < n; ++i)
      data.push_back(static_cast<char>(i % 7 == 3 ? (round % 5 == 0 ? 127 : control(rng)) : printable(rng)));
    SCOPED_TRACE(testing::PrintToString(data));
    const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(BARCODE_CODE93, data);
    ASSERT_TRUE(z.error.empty()) << z.error;
    const Code93Encoding e = EncodeCode93(data, {});
    ASSERT_TRUE(e.valid);
    // These parameters only set the geometry (scale 1, no bearers); the bars come from the
    // encoding of the random data.
    Code93Params p = Code93With("A");
    BarcodeDrawing d;
    d.pathCount = Code93PathCount(p, e.encoded.size());
    ASSERT_EQ(d.AllocPaths(), kNoErr);
    AIRealMatrix placement{};
    ASSERT_EQ(BuildCode93Geometry(p, e.text, e.encoded, {}, d, placement), kNoErr);
    // Compared with zint's first row, which starts at the first bar like ModulesOf.
    EXPECT_EQ(ModulesOf(d, MmToPoints(p.moduleWidth)), z.rows.at(0));
  }
}

}  // namespace
