// The ITF controller on a block of its own: which lengths follow the scale in each mode, the
// setters' limits, the scale's range by mode, and the bar height derived from the symbol height.
#include <gtest/gtest.h>

#include <string>

#include "symbologies/linear/itf/itf_ctrlr.h"
#include "symbologies/linear/itf/itf_params_ops.h"

namespace {

using Setter = std::int32_t (ITFCtrlr::*)(double*);

class ItfCtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = ItfFactoryNumbers();
    ctrlr_.params = &block_;
  }
  void TearDown() override { ctrlr_.params = nullptr; }
  ItfParams block_;
  ITFCtrlr ctrlr_;
};

std::int32_t SetPosition6(ITFCtrlr& c, double* v) { return c.SetDigitPosition(2, v); }

TEST_F(ItfCtrlrTest, SettersClampTheShownValueAndDivideByTheirFactor) {
  enum class Factor { kNone, kHeight, kWidth };
  struct Case {
    const char* name;
    Setter set;
    double ItfParams::*field;
    double lower, upper;  // as shown
    Factor factor;
  };
  constexpr double kMax = 5779.558;
  const Case cases[] = {
      {"bar height", &ITFCtrlr::SetBarHeight, &ItfParams::barHeight, 0, kMax, Factor::kHeight},
      {"top margin", &ITFCtrlr::SetTopMargin, &ItfParams::topMargin, -kMax, kMax, Factor::kHeight},
      {"bottom margin", &ITFCtrlr::SetBottomMargin, &ItfParams::bottomMargin, -kMax, kMax, Factor::kHeight},
      {"bearer width", &ITFCtrlr::SetBearerWidth, &ItfParams::bearerWidth, 0, kMax, Factor::kHeight},
      {"text offset", &ITFCtrlr::SetTextOffset, &ItfParams::textOffset, -kMax, kMax, Factor::kHeight},
      {"left margin", &ITFCtrlr::SetLeftMargin, &ItfParams::leftMargin, 0, kMax, Factor::kWidth},
      {"right margin", &ITFCtrlr::SetRightMargin, &ItfParams::rightMargin, 0, kMax, Factor::kWidth},
      {"narrow width", &ITFCtrlr::SetNarrowWidth, &ItfParams::narrowWidth, 0.1, kMax, Factor::kWidth},
      {"digit pitch", &ITFCtrlr::SetDigitPitch, &ItfParams::digitPitch, -kMax, kMax, Factor::kWidth},
      {"wide ratio", &ITFCtrlr::SetWideRatio, &ItfParams::wideRatio, 2, 3, Factor::kNone},
      {"bar width correction", &ITFCtrlr::SetBarWidthReduction, &ItfParams::barWidthCorrection, -1000, 1000,
       Factor::kNone},
      {"tracking", &ITFCtrlr::SetTracking, &ItfParams::tracking, -1000, 10000, Factor::kNone},
      {"horizontal scale", &ITFCtrlr::SetHorizontalScale, &ItfParams::horizontalScale, 2, 10000, Factor::kNone},
  };
  struct Mode {
    std::int32_t gs1;
    double scale;
  };
  for (const Mode m : {Mode{1, 0.5}, Mode{0, 2.0}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (m.gs1 ? " in the GS1 mode" : " in the free mode"));
      const double divisor = c.factor == Factor::kWidth || (c.factor == Factor::kHeight && !m.gs1) ? m.scale : 1.0;
      const double typed[][2] = {{c.upper + 1, c.upper}, {c.lower - 1, c.lower}, {2.5, 2.5}};
      for (const auto& t : typed) {
        block_.gs1Standard = m.gs1;
        block_.scale = m.scale;
        double value = t[0];
        (ctrlr_.*c.set)(&value);
        EXPECT_DOUBLE_EQ(value, t[1]) << t[0];
        EXPECT_DOUBLE_EQ(block_.*c.field, t[1] / divisor) << t[0];
      }
    }
  }
  // The digit positions share one setter; 6 digits stands for the three.
  block_.scale = 2;
  double value = -9000;
  SetPosition6(ctrlr_, &value);
  EXPECT_DOUBLE_EQ(value, -kMax);
  EXPECT_DOUBLE_EQ(block_.digitPosition6, -kMax / 2);
}

TEST_F(ItfCtrlrTest, ScaleRangeAndFontSizeFollowTheMode) {
  struct Case {
    std::int32_t gs1;
    double typed, shown;
  };
  for (const Case& c : {Case{1, 30, 50}, Case{1, 150, 100}, Case{1, 80, 80}, Case{0, 5, 10}, Case{0, 25000, 20000},
                        Case{0, 30, 30}}) {
    SCOPED_TRACE(testing::Message() << c.gs1 << " " << c.typed);
    block_.gs1Standard = c.gs1;
    double value = c.typed;
    ctrlr_.SetScale(&value);
    EXPECT_DOUBLE_EQ(value, c.shown);
    EXPECT_DOUBLE_EQ(block_.scale, c.shown / 100);
  }
  // A bar height of 20 is stored as 20 in the GS1 mode whatever the scale, as 10 at 200 % otherwise.
  block_.gs1Standard = 1;
  block_.scale = 0.8;
  double h = 20;
  ctrlr_.SetBarHeight(&h);
  EXPECT_DOUBLE_EQ(block_.barHeight, 20);
  block_.gs1Standard = 0;
  block_.scale = 2;
  ctrlr_.SetBarHeight(&h);
  EXPECT_DOUBLE_EQ(block_.barHeight, 10);
  // The font size's limits are scaled with the heights.
  double size = 0.1;
  ctrlr_.SetFontSize(&size);
  EXPECT_DOUBLE_EQ(size, 0.2);
  EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, 0.1);
  EXPECT_DOUBLE_EQ(ctrlr_.ResetTextSize(), 45.06);
}

TEST_F(ItfCtrlrTest, SymbolHeightGivesTheBarHeightBySizeBasis) {
  struct Case {
    std::int16_t basis, bearerKind;
    double typed, barHeight, shown;
  };
  // Factory: top and bottom margins 0, bearer 4.825, text offset 11.8 (below the bars).
  for (const Case& c : {Case{0, 0, 40, 40 - 9.65, 40}, Case{0, 2, 40, 40, 40}, Case{1, 0, 40, 40, 40},
                        Case{2, 1, 40, 40, 40}}) {
    SCOPED_TRACE(testing::Message() << "basis " << c.basis << " bearer " << c.bearerKind << " height " << c.typed);
    block_ = ItfFactoryNumbers();
    block_.sizeBasis = c.basis;
    block_.bearerKind = c.bearerKind;
    double value = c.typed;
    ctrlr_.SetSize(&value);
    EXPECT_NEAR(block_.barHeight, c.barHeight, 1e-9);
    EXPECT_NEAR(value, c.shown, 1e-9);
    EXPECT_NEAR(ctrlr_.ComputeSize(), c.shown, 1e-9);
  }
  // Bearers that take the whole height or more would leave the bars no length: refused, the height
  // held.
  for (double typed : {5.0, 9.65}) {
    block_ = ItfFactoryNumbers();
    block_.sizeBasis = 0;
    block_.bearerKind = 1;
    const double held = ctrlr_.ComputeSize(), bars = block_.barHeight;
    double value = typed;
    EXPECT_EQ(ctrlr_.SetSize(&value), kSizeLeavesNoBars);
    EXPECT_EQ(block_.barHeight, bars);
    EXPECT_NEAR(value, held, 1e-9);
  }
  // A text inside the bars keeps its distance from their top.
  block_ = ItfFactoryNumbers();
  block_.textOffset = -5;
  block_.sizeBasis = 2;
  double value = 21.75;
  ctrlr_.SetSize(&value);
  EXPECT_DOUBLE_EQ(block_.textOffset, 5);
}

}  // namespace
