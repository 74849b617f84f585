// Code 128 geometry on the shared linear frame: the paths a symbol takes (3 bars per value, 4 for
// the stop; a bearer of width 0 draws nothing), the box width against MeasureCode128Size under each
// size basis, bars on the module grid of the pattern table, and the two-line utility-payment text.
#include <gtest/gtest.h>

#include <memory>

#include "barcode/drawing.h"
#include "tests/linear/code128/code128_test_support.h"
#include "tests/support/drawing_checks.h"

namespace {

struct Built {
  std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
  Code128Check check;
  AIErr err = kNoErr;
};

Built Build(const Code128Params& p) {
  Built b;
  b.check = CheckCode128(p);
  BarcodeDrawing& d = *b.drawing;
  d.pathCount = Code128PathCount(p, b.check.encoding.values.size());
  d.textCount = p.textShown ? 1 : 0;
  if ((b.err = d.AllocPaths()) != kNoErr) return b;
  if ((b.err = d.AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  AIRealMatrix placement;
  b.err = BuildCode128Geometry(p, b.check.encoding.text, b.check.encoding.values, {}, d, placement);
  return b;
}

TEST(Code128Geometry, PathsPerValueAndBearer) {
  Code128Params p = code128_test::Params("ABC");  // start, 3 values, check: 5 values
  struct Row {
    std::int16_t kind;
    double width;
    std::int32_t paths;
  };
  const Row rows[] = {{2, 0, 1 + 15 + 4}, {0, 0.5, 2 + 15 + 4}, {0, 0, 1 + 15 + 4}, {1, 0.5, 3 + 15 + 4}, {1, 0, 1 + 15 + 4}};
  for (const Row& r : rows) {
    p.bearerKind = r.kind;
    p.bearerWidth = r.width;
    const Built b = Build(p);
    ASSERT_EQ(b.err, kNoErr);
    EXPECT_EQ(b.drawing->pathCount, r.paths) << r.kind << '/' << r.width;
  }
}

TEST(Code128Geometry, BoxWidthIsTheMeasuredSizeUnderEachBasis) {
  for (std::int16_t kind : {0, 1, 2})
    for (double bearer : {0.0, 0.6}) {
      Code128Params p = code128_test::Params("A1234B<NUL>");
      p.bearerKind = kind;
      p.bearerWidth = bearer;
      const Built b = Build(p);
      ASSERT_EQ(b.err, kNoErr);
      const BarcodeDrawing& d = *b.drawing;
      const double frame = kind == 0 && bearer > 0 ? MmToPoints(bearer) : 0;
      const AIRealRect box = testing_support::BoxOf(d);
      const std::size_t n = b.check.encoding.values.size();
      // Bars: from the first bar's left edge to the last bar's right edge.
      const BarPath& first = d.paths[d.pathCount - static_cast<std::int32_t>(3 * n + 4)];
      const BarPath& last = d.paths[d.pathCount - 1];
      const double barsWidth = (last.points[0].h + last.lineWidth / 2) - (first.points[0].h - first.lineWidth / 2);
      for (std::int16_t basis : {0, 1, 2}) {
        p.sizeBasis = basis;
        const double measured = MmToPoints(*MeasureCode128Size(p));
        const double drawn = basis == 0 ? box.right - box.left : basis == 1 ? box.right - box.left - 2 * frame : barsWidth;
        EXPECT_NEAR(drawn, measured, 1e-6) << "kind " << kind << " bearer " << bearer << " basis " << basis;
      }
    }
}

TEST(Code128Geometry, BarsFollowThePatternTable) {
  Code128Params p = code128_test::Params("1234");
  p.leftMargin = 0;
  const Built b = Build(p);
  ASSERT_EQ(b.err, kNoErr);
  const BarcodeDrawing& d = *b.drawing;
  const double module = MmToPoints(p.moduleWidth);
  // Start C "211232": bars of 2, 1, 3 modules at modules 0, 3, 6.
  const std::int32_t first = d.pathCount - static_cast<std::int32_t>(3 * b.check.encoding.values.size() + 4);
  EXPECT_NEAR(d.paths[first].lineWidth, 2 * module, 1e-9);
  EXPECT_NEAR(d.paths[first + 1].points[0].h - d.paths[first].points[0].h, 2.5 * module, 1e-9);
  EXPECT_NEAR(d.paths[first + 2].lineWidth, 3 * module, 1e-9);
  // The stop ends with a 2-module bar, the symbol 11 modules per value plus 13.
  EXPECT_NEAR(d.paths[d.pathCount - 1].lineWidth, 2 * module, 1e-9);
  EXPECT_NEAR(d.paths[d.pathCount - 1].points[0].h + module - (d.paths[first].points[0].h - module),
              (11 * 4 + 13) * module, 1e-9);
}

TEST(Code128Geometry, PaymentTextTakesTwoLinesWithItsLeading) {
  Code128Params p = code128_test::Params(kUtilityPaymentSampleData, true);
  p.utilityPayment = 1;
  p.lineSpacing = 1.5;
  p.textStyle.fontSize = 8;
  const Built b = Build(p);
  ASSERT_EQ(b.err, kNoErr);
  ASSERT_EQ(b.drawing->textCount, 1);
  const TextInfo& t = b.drawing->textInfo[0];
  EXPECT_EQ(TextInfoText(t), "(91)912345-0123456789012345678901\r250821-0-999999-3");
  EXPECT_DOUBLE_EQ(t.leading, 12.0);
  // One line: automatic leading.
  const Built plain = Build(code128_test::Params("ABC"));
  EXPECT_EQ(plain.drawing->textInfo[0].leading, 0);
}

TEST(Code128Geometry, RefusesValuesItCannotDraw) {
  const Code128Params p = code128_test::Params("ABC");
  BarcodeDrawing d;
  d.pathCount = 40;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  AIRealMatrix placement;
  EXPECT_EQ(BuildCode128Geometry(p, "", {}, {}, d, placement), kBadParameterErr);
  EXPECT_EQ(BuildCode128Geometry(p, "", {104, 106}, {}, d, placement), kBadParameterErr);
}

}  // namespace
