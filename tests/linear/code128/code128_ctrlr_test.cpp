// The CODE128 / GS1-128 controller on a block of its own: the setters' limits at two scales, the
// total height by size basis with the text offset inside the bars, and the code operations the
// panel calls.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "barcode/text_style.h"
#include "symbologies/linear/code128/code128_ctrlr.h"
#include "symbologies/linear/code128/code128_params_ops.h"

namespace {

using Setter = std::int32_t (CODE128Ctrlr::*)(double*);

class Code128CtrlrTest : public ::testing::Test {
 protected:
  // Resets the block to the factory numbers first, then builds a new controller and points it at
  // that block.
  void Use(bool gs1) {
    block_ = Code128FactoryNumbers(gs1);
    ctrlr_ = std::make_unique<CODE128Ctrlr>(gs1 ? 1 : 0);
    ctrlr_->params = &block_;
  }
  void SetUp() override { Use(false); }
  // Detaches the fixture's block from the controller before the members are destroyed.
  void TearDown() override {
    if (ctrlr_) ctrlr_->params = nullptr;
  }
  Code128Params block_;
  std::unique_ptr<CODE128Ctrlr> ctrlr_;
};

TEST_F(Code128CtrlrTest, SettersClampTheShownValueAndStoreLengthsUnscaled) {
  struct Case {
    const char* name;
    Setter set;
    double Code128Params::*field;
    double lower, upper;  // as shown
    // Stored value equals the shown value divided by the divisor, or by the scale when the divisor
    // is 0. At scale 2, a module width of 30 is stored as 15; a scale of 30 is stored as 0.3.
    double divisor;       // stored = shown / divisor; 0: divided by the scale
  };
  constexpr double kMax = 5779.558;
  const Case cases[] = {
      {"module width", &CODE128Ctrlr::SetModuleWidth, &Code128Params::moduleWidth, 0, kMax, 0},
      {"bar height", &CODE128Ctrlr::SetBarHeight, &Code128Params::barHeight, 0, kMax, 0},
      {"left margin", &CODE128Ctrlr::SetLeftMargin, &Code128Params::leftMargin, 0, kMax, 0},
      {"right margin", &CODE128Ctrlr::SetRightMargin, &Code128Params::rightMargin, 0, kMax, 0},
      {"top margin", &CODE128Ctrlr::SetTopMargin, &Code128Params::topMargin, -kMax, kMax, 0},
      {"bottom margin", &CODE128Ctrlr::SetBottomMargin, &Code128Params::bottomMargin, -kMax, kMax, 0},
      {"bearer width", &CODE128Ctrlr::SetBearerWidth, &Code128Params::bearerWidth, 0, kMax, 0},
      {"text offset", &CODE128Ctrlr::SetTextOffset, &Code128Params::textOffset, -kMax, kMax, 0},
      {"bar width correction", &CODE128Ctrlr::SetBarWidthReduction, &Code128Params::barWidthCorrection, -1000, 1000, 1},
      {"tracking", &CODE128Ctrlr::SetTracking, &Code128Params::tracking, -1000, 10000, 1},
      {"horizontal scale", &CODE128Ctrlr::SetHorizontalScale, &Code128Params::horizontalScale, 2, 10000, 1},
      {"line spacing", &CODE128Ctrlr::SetLineSpacing, &Code128Params::lineSpacing, 2, 10000, 100},
      {"scale", &CODE128Ctrlr::SetScale, &Code128Params::scale, 10, 20000, 100},
  };
  // Two scales show that the limits apply to the shown value: at scale 0.5 the upper limit kMax is
  // stored as 2*kMax.
  for (const double scale : {2.0, 0.5}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
      struct Typed {
        double typed, shown;
      };
      // Each entry is a typed value and the value shown after setting: one above the upper limit,
      // one below the lower, the lower limit itself, and 30 inside every range.
      const Typed typed[] = {{c.upper + 1, c.upper}, {c.lower - 1, c.lower}, {c.lower, c.lower}, {30, 30}};
      for (const Typed& t : typed) {
        block_.scale = scale;
        double value = t.typed;
        // Every setter returns 0 even when it clamps.
        EXPECT_EQ((ctrlr_.get()->*c.set)(&value), 0);
        EXPECT_DOUBLE_EQ(value, t.shown) << t.typed;
        EXPECT_DOUBLE_EQ(block_.*c.field, t.shown / (c.divisor == 0 ? scale : c.divisor)) << t.typed;
      }
    }
  }
  // Not a number: nothing stored, the stored value shown.
  block_.scale = 2;
  block_.moduleWidth = 0.25;
  double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN stores nothing. The argument is overwritten with the stored value as shown: 0.25 at
  // scale 2 shows 0.5.
  ctrlr_->SetModuleWidth(&nan);
  EXPECT_EQ(nan, 0.5);
  EXPECT_EQ(block_.moduleWidth, 0.25);
}

TEST_F(Code128CtrlrTest, FontSizeLimitsFollowTheScale) {
  block_.scale = 2;
  // At scale 2 the font size is held between 0.2 and 2592 as shown, and half of that is stored.
  for (const auto& [typed, shown] : {std::pair{0.1, 0.2}, {3000.0, 2592.0}, {12.0, 12.0}}) {
    double v = typed;
    ctrlr_->SetFontSize(&v);
    EXPECT_DOUBLE_EQ(v, shown);
    EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, shown / 2);
  }
  // The reset returns the standard size as shown, twice the unscaled standard size at scale 2.
  EXPECT_DOUBLE_EQ(ctrlr_->ResetTextSize(), 2 * StandardTextSize(4.960629921259843, 0));
}

TEST_F(Code128CtrlrTest, TotalHeightDerivesTheBarHeightBySizeBasis) {
  struct Case {
    std::int16_t basis, bearerKind;
    double total, barHeight, textOffset;
  };
  // top 1, bottom 2, bearer width 0.5, bar height 10.16, text offset -12 (inside the bars) or 1.75.
  const Case cases[] = {
      {2, 2, 15, 15, -16.84},
      {1, 2, 15, 12, -13.84},
      {0, 0, 15, 11, -12.84},
      {0, 2, 15, 12, -13.84},  // no bearer bars: their width counts 0
      {1, 2, 2, 10.16, -12},   // margins above the total: refused, the heights held
      {0, 0, 4, 10.16, -12},   // bars of no length: refused too
  };
  // The bar height follows from the total. Basis 2 takes the total whole (15). Basis 1 subtracts
  // the margins (15-1-2=12). Basis 0 also subtracts two bearer widths when bearerKind is 0
  // (12-1=11). The text offset moves by the bar height's change: 15-10.16=4.84, giving -16.84. A
  // total of 2 is below the margins, and a total of 4 leaves 0 for the bars, so both are refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.basis) + " " + std::to_string(c.total));
    block_ = Code128FactoryNumbers(false);
    block_.topMargin = 1;
    block_.bottomMargin = 2;
    block_.bearerWidth = 0.5;
    block_.bearerKind = c.bearerKind;
    block_.sizeBasis = c.basis;
    block_.textOffset = -12;
    // The current total is taken before SetSize, so a refused size can be checked against it.
    const double held = ctrlr_->ComputeSize();
    double v = c.total;
    const bool refused = ctrlr_->SetSize(&v) == kSizeLeavesNoBars;
    EXPECT_EQ(refused, c.barHeight == 10.16);
    EXPECT_NEAR(block_.barHeight, c.barHeight, 1e-9);
    EXPECT_NEAR(block_.textOffset, c.textOffset, 1e-9);
    EXPECT_NEAR(v, refused ? held : c.total, 1e-9) << "the total taken, or the one held, is shown";
  }
  // A positive offset is not shifted when the bar height changes.
  block_.textOffset = 1.75;
  double v = 20;
  ctrlr_->SetSize(&v);
  EXPECT_EQ(block_.textOffset, 1.75) << "text below the bars stays";
}

TEST_F(Code128CtrlrTest, PanelDataOnBothPanels) {
  Code128PanelData out;
  EXPECT_EQ(ctrlr_->GetPanelData(out), 0);
  EXPECT_EQ(out.data, kCode128SampleData);
  // SetPanelData takes the data, the excluded characters and the mode, and returns 0 when accepted
  // or 1 when refused.
  EXPECT_EQ(ctrlr_->SetPanelData("abc", "", 2, out), 0);
  EXPECT_EQ(out.mode, 2);
  EXPECT_EQ(out.check.size(), 3u);
  EXPECT_EQ(ctrlr_->SetPanelData("abc", "", 3, out), 1) << "letters do not start in set C";
  EXPECT_EQ(out.check, "??");
  // Longer than the record holds: refused whole, never cut to the part that fits. 249 bytes are taken.
  EXPECT_EQ(ctrlr_->SetPanelData(std::string(250, 'a'), std::string(40, ' '), 0, out), 1);
  EXPECT_EQ(block_.data[0], 0) << "nothing of it can be made";
  EXPECT_TRUE(out.tooLong);
  EXPECT_EQ(out.data, std::string(250, 'a')) << "shown as typed";
  EXPECT_EQ(out.excluded.size(), 31u);
  std::string fits = "X";
  // One byte plus 62 four-byte mnemonics makes 249 bytes, the most accepted. The block's count is
  // in bytes, not characters.
  for (int i = 0; i < 62; ++i) fits += "<CR>";  // 249 bytes, 63 characters
  EXPECT_EQ(ctrlr_->SetPanelData(fits, "", 0, out), 0);
  EXPECT_EQ(block_.data[0], 249);
  EXPECT_FALSE(out.tooLong);

  // The GS1 controller completes the check digit 4 and reports mode 0 although mode 3 was asked
  // for.
  Use(true);
  EXPECT_EQ(ctrlr_->SetPanelData("(01)0490123456789", "", 3, out), 0);
  EXPECT_EQ(out.data, "(01)04901234567894") << "the check digit completed";
  EXPECT_EQ(out.gs1, 1);
  EXPECT_EQ(out.mode, 0) << "GS1 data are always chosen best";
}

}  // namespace
