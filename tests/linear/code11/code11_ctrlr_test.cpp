// The Code 11 controller on a block of its own: every setter's limits at two scales, the panel's
// own widths and ratios, the height by size basis and the data the panel hands over.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>

#include "symbologies/linear/code11/code11_ctrlr.h"
#include "symbologies/linear/code11/code11_record.h"

namespace {

using Setter = std::int32_t (CODE11Ctrlr::*)(double*);

// Each test starts from the factory numbers in block_, and the controller reaches them only
// through params, so whatever a setter stores is read straight back from block_.
class Code11CtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = Code11FactoryNumbers();
    ctrlr_ = std::make_unique<CODE11Ctrlr>();
    ctrlr_->params = &block_;
  }
  // The controller's pointer to block_ is cleared before the fixture's members are destroyed.
  void TearDown() override { ctrlr_->params = nullptr; }
  Code11Params block_;
  std::unique_ptr<CODE11Ctrlr> ctrlr_;
};

// Each setter gets a value above its upper limit, one below its lower limit and one inside. It
// must return 0, write the clamped value back into its argument, and store that value divided by
// the scale where the field is scaled. For example, bar height at scale 2 typed as kMax + 1 shows
// 5779.558 and stores 2889.779.
TEST_F(Code11CtrlrTest, SettersClampTheShownValueAndStoreLengthsUnscaled) {
  struct Case {
    const char* name;
    Setter set;
    double Code11Params::*field;
    double lower, upper;  // as shown, at 100 %
    bool scaled;          // stored divided by the scale
  };
  constexpr double kMax = 5779.558;
  const Case cases[] = {
      {"bar height", &CODE11Ctrlr::SetBarHeight, &Code11Params::barHeight, 0, kMax, true},
      {"left margin", &CODE11Ctrlr::SetLeftMargin, &Code11Params::leftMargin, 0, kMax, true},
      {"right margin", &CODE11Ctrlr::SetRightMargin, &Code11Params::rightMargin, 0, kMax, true},
      {"top margin", &CODE11Ctrlr::SetTopMargin, &Code11Params::topMargin, -kMax, kMax, true},
      {"bottom margin", &CODE11Ctrlr::SetBottomMargin, &Code11Params::bottomMargin, -kMax, kMax, true},
      {"bearer width", &CODE11Ctrlr::SetBearerWidth, &Code11Params::bearerWidth, 0, kMax, true},
      {"text offset", &CODE11Ctrlr::SetTextOffset, &Code11Params::textOffset, -kMax, kMax, true},
      {"inter-character gap", &CODE11Ctrlr::SetCharGap, &Code11Params::charGap, 0, kMax, true},
      {"bar width correction", &CODE11Ctrlr::SetBarWidthReduction, &Code11Params::barWidthCorrection, -1000, 1000,
       false},
      {"tracking", &CODE11Ctrlr::SetTracking, &Code11Params::tracking, -1000, 10000, false},
      {"horizontal scale", &CODE11Ctrlr::SetHorizontalScale, &Code11Params::horizontalScale, 2, 10000, false},
      {"wide/narrow ratio 1", &CODE11Ctrlr::SetWideRatio1, &Code11Params::wideRatio1, 2, 4, false},
      {"wide/narrow ratio 2", &CODE11Ctrlr::SetWideRatio2, &Code11Params::wideRatio2, 2, 3, false},
  };
  // One scale above 1 and one below it, so that a scaled field's stored value differs from the
  // shown one in both directions.
  for (const double scale : {2.0, 0.5}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
      const double divisor = c.scaled ? scale : 1.0;
      // The midpoint must come back unchanged; for wide/narrow ratio 1 it is 3.
      const double inside = (c.lower + c.upper) / 2;
      const std::pair<double, double> typed[] = {
          {c.upper + 1, c.upper}, {c.lower - 1, c.lower}, {inside, inside}};
      for (const auto& [value0, shown] : typed) {
        block_.scale = scale;
        double value = value0;
        EXPECT_EQ((ctrlr_.get()->*c.set)(&value), 0);
        EXPECT_DOUBLE_EQ(value, shown) << value0;
        EXPECT_DOUBLE_EQ(block_.*c.field, shown / divisor) << value0;
      }
      // The setter's return value for NaN is not checked, only that the field keeps its earlier
      // value.
      double nan = std::numeric_limits<double>::quiet_NaN();
      const double before = block_.*c.field;
      (ctrlr_.get()->*c.set)(&nan);
      EXPECT_EQ(block_.*c.field, before) << "not a number stores nothing";
    }
  }
}

// The narrow element also sets the gap, both clamped and stored unscaled.
TEST_F(Code11CtrlrTest, NarrowWidthSetsTheGapToo) {
  struct Case {
    double scale, typed, shown;
  };
  // A typed 0.05 is raised to 0.1. At scale 2, a typed 8000 is cut to 5779.558 and stored as
  // 2889.779, in both narrowWidth and charGap.
  const Case cases[] = {{1, 0.05, 0.1}, {1, 0.3, 0.3}, {2, 0.05, 0.1}, {2, 8000, 5779.558}};
  for (const Case& c : cases) {
    block_.scale = c.scale;
    double value = c.typed, gap = -1;
    ctrlr_->SetNarrowWidth(&value, &gap);
    EXPECT_DOUBLE_EQ(value, c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(gap, c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(block_.narrowWidth, c.shown / c.scale);
    EXPECT_DOUBLE_EQ(block_.charGap, c.shown / c.scale);
  }
}

TEST_F(Code11CtrlrTest, ScaleAndFontSize) {
  // Each triple is the typed percent, the shown percent and the stored factor: 5 is raised to 10
  // (0.1), 25000 is cut to 20000 (200), and 100 stays 1.
  const std::array<std::array<double, 3>, 3> scales = {{{5, 10, 0.1}, {25000, 20000, 200}, {100, 100, 1}}};
  for (const auto& [typed, shown, factor] : scales) {
    double value = typed;
    ctrlr_->SetScale(&value);
    EXPECT_DOUBLE_EQ(value, shown);
    EXPECT_DOUBLE_EQ(block_.scale, factor);
  }
  // At scale 2 a font size of 3000 is clamped to 2592 shown and stored unscaled as 1296;
  // ResetTextSize returns the standard size times the scale.
  block_.scale = 2;
  double size = 3000;
  ctrlr_->SetFontSize(&size);
  EXPECT_DOUBLE_EQ(size, 2592);
  EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, 1296);
  EXPECT_DOUBLE_EQ(ctrlr_->ResetTextSize(), 2 * StandardTextSize(0, kCode11StandardCapHeightPt));
}

// Traced from the factory margins: basis 0 with bearer kind 0 gives 15 − 0.254 − 2.004 − 2·1 =
// 10.742. A typed 1 is below the 2.258 of margins, so it is refused and the shown value falls back
// to 10.16 + 2.258 = 12.418.
TEST_F(Code11CtrlrTest, SizeDerivesTheBarHeightBySizeBasis) {
  struct Case {
    std::int16_t basis, bearerKind;
    double bearerWidth, scale, typed, shown, bar;
  };
  // Factory: top 0.254, bars 10.16, bottom 2.004.
  const Case cases[] = {
      {0, 0, 1, 1, 15, 15, 10.742},     // frame: the bearers count twice
      {0, 2, 1, 1, 15, 15, 12.742},     // no bearers: their width does not count
      {1, 1, 1, 2, 30, 30, 12.742},     // stored unscaled
      {2, 0, 1, 1, 15, 15, 15},         // bars only
      {1, 2, 0, 1, 1, 12.418, 10.16},   // margins beyond the height: refused, the height held
      {1, 2, 0, 1, 2.258, 12.418, 10.16},  // bars of no length: refused too
  };
  // Every case starts again from factory numbers, because an earlier case changed basis, bearers
  // and scale.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.basis * 10 + c.bearerKind);
    block_ = Code11FactoryNumbers();
    block_.sizeBasis = c.basis;
    block_.bearerKind = c.bearerKind;
    block_.bearerWidth = c.bearerWidth;
    block_.scale = c.scale;
    double value = c.typed;
    // Only a size taken as typed returns 0; a refused size returns kSizeLeavesNoBars. ComputeSize
    // must then agree with the shown value either way.
    EXPECT_EQ(ctrlr_->SetSize(&value), c.typed == c.shown ? 0 : kSizeLeavesNoBars);
    EXPECT_NEAR(value, c.shown, 1e-9);
    EXPECT_NEAR(block_.barHeight, c.bar, 1e-9);
    EXPECT_NEAR(ctrlr_->ComputeSize(), c.shown, 1e-9);
  }
  // A text offset inside the bars keeps its distance from their top.
  block_ = Code11FactoryNumbers();
  block_.sizeBasis = 2;
  block_.textOffset = -3;
  // At basis 2 the bars grow from 10.16 to 12.16, that is by 2, and the offset of -3 moves by the
  // same 2 to -5.
  double value = 12.16;
  ctrlr_->SetSize(&value);
  EXPECT_NEAR(block_.textOffset, -5, 1e-9);
}

// The check buffer starts as "x", so an empty expected check proves it was overwritten. Data and
// option are stored even when the data is refused.
TEST_F(Code11CtrlrTest, SetCodeStoresAndChecks) {
  struct Case {
    std::string data;
    std::int16_t option, count;
    int valid;
    std::string check;
  };
  const Case cases[] = {
      {"12345678", 2, 1, 1, "-1"}, {"12345678", 2, 0, 1, "-"}, {"12345678", 0, 1, 1, ""},
      {"ABC", 2, 1, 0, "??"},      {"12", 1, 1, 0, "??"},       {"ABC", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    char check[16] = "x";
    EXPECT_EQ(ctrlr_->SetCode(c.data, c.option, c.count, check), c.valid) << c.data;
    EXPECT_EQ(std::string(check), c.check) << c.data;
    EXPECT_EQ(block_.dataText(), c.data);
    EXPECT_EQ(block_.checkOption, c.option);
  }
  // Data longer than the panel takes is cut at a character boundary.
  std::string longData(250, '1');
  // "é" is two bytes in UTF-8; the stored text is exactly the 250 ones, so the character is
  // dropped whole rather than split.
  longData += "é";
  char check[16] = {};
  ctrlr_->SetCode(longData, 0, 0, check);
  EXPECT_EQ(block_.dataText(), std::string(250, '1'));
}

}  // namespace
