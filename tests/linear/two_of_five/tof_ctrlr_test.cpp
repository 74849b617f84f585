// The 2 of 5 family controller on a block of its own: the setters' limits and scale factors, the
// character gap that follows the narrow width, the bar height derived from the symbol height, the
// standard text size, and the data with its check option through the Interleaved 2 of 5 check.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin/globals.h"
#include "symbologies/linear/two_of_five/tof_ctrlr.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"

namespace {

using Setter = std::int32_t (TOFCtrlr::*)(double*);

class TofCtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = TwoOf5FactoryNumbers();
    ctrlr_.params = &block_;
  }
  void TearDown() override { ctrlr_.params = nullptr; }
  TofParams block_;
  TwoOf5Ctrlr ctrlr_;
};

TEST_F(TofCtrlrTest, SettersClampTheShownValueAndDivideByTheScale) {
  struct Case {
    const char* name;
    Setter set;
    double TofParams::*field;
    double lower, upper;  // as shown
    bool scaled;
  };
  constexpr double kMax = 5779.558;
  using P = TofParams;
  using C = TOFCtrlr;
  const Case cases[] = {
      {"bar height", &C::SetBarHeight, &P::barHeight, 0, kMax, true},
      {"top margin", &C::SetTopMargin, &P::topMargin, -kMax, kMax, true},
      {"bottom margin", &C::SetBottomMargin, &P::bottomMargin, -kMax, kMax, true},
      {"bearer width", &C::SetBearerWidth, &P::bearerWidth, 0, kMax, true},
      {"text offset", &C::SetTextOffset, &P::textOffset, -kMax, kMax, true},
      {"left margin", &C::SetLeftMargin, &P::leftMargin, 0, kMax, true},
      {"right margin", &C::SetRightMargin, &P::rightMargin, 0, kMax, true},
      {"narrow width", &C::SetNarrowWidth, &P::narrowWidth, 0.1, kMax, true},
      {"character gap", &C::SetCharGap, &P::charGap, 0, kMax, true},
      {"wide ratio", &C::SetWideRatio, &P::wideRatio, 2, 3, false},
      {"bar width correction", &C::SetBarWidthReduction, &P::barWidthCorrection, -1000, 1000, false},
      {"tracking", &C::SetTracking, &P::tracking, -1000, 10000, false},
      {"horizontal scale", &C::SetHorizontalScale, &P::horizontalScale, 2, 10000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double typed[][2] = {{c.upper + 1, c.upper}, {c.lower - 1, c.lower}, {2.5, 2.5}};
    for (const auto& t : typed) {
      block_.scale = 2;
      double value = t[0];
      (ctrlr_.*c.set)(&value);
      EXPECT_DOUBLE_EQ(value, t[1]) << t[0];
      EXPECT_DOUBLE_EQ(block_.*c.field, t[1] / (c.scaled ? 2 : 1)) << t[0];
    }
  }
  // The scale in percent: 10-20000.
  for (const auto& t : {std::pair{5.0, 10.0}, std::pair{30000.0, 20000.0}, std::pair{150.0, 150.0}}) {
    double value = t.first;
    ctrlr_.SetScale(&value);
    EXPECT_DOUBLE_EQ(value, t.second);
    EXPECT_DOUBLE_EQ(block_.scale, t.second / 100);
  }
}

// A narrow width of 0.05 shows 0.1, and the character gap follows it.
TEST_F(TofCtrlrTest, NarrowWidthSetsTheGap) {
  block_.scale = 2;
  double value = 0.05;
  ctrlr_.SetNarrowWidth(&value);
  EXPECT_DOUBLE_EQ(value, 0.1);
  EXPECT_DOUBLE_EQ(block_.narrowWidth, 0.05);
  EXPECT_DOUBLE_EQ(block_.charGap, 0.05);
}

TEST_F(TofCtrlrTest, SizeDerivesTheBarHeight) {
  struct Case {
    std::int16_t basis, bearerKind;
    double typed, barHeight, shown;
  };
  // top 0.254, bottom 2.004, bearer 1 (counted twice unless there are none). A bar height of 0: the
  // height is refused (the bars would have no length) and the one held shown.
  const Case cases[] = {
      {0, 0, 20, 20 - 2.258 - 2, 20}, {0, 2, 20, 20 - 2.258, 20}, {1, 0, 20, 20 - 2.258, 20},
      {2, 0, 20, 20, 20},             {0, 0, 1, 0, 0},            {0, 0, -5, 0, 0},
      {0, 0, 2.258 + 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.basis << "/" << c.bearerKind << " " << c.typed);
    block_ = TwoOf5FactoryNumbers();
    block_.sizeBasis = c.basis;
    block_.bearerKind = c.bearerKind;
    block_.bearerWidth = 1;
    const double held = ctrlr_.ComputeSize(), bars = block_.barHeight;
    const bool refused = c.barHeight == 0;
    double value = c.typed;
    EXPECT_EQ(ctrlr_.SetSize(&value), refused ? kSizeLeavesNoBars : 0);
    EXPECT_NEAR(block_.barHeight, refused ? bars : c.barHeight, 1e-9);
    EXPECT_NEAR(value, refused ? held : c.shown, 1e-9);
  }
  // A text inside the bars keeps its distance from their top: -2 with bars 3 mm shorter gives +1.
  block_ = TwoOf5FactoryNumbers();
  block_.sizeBasis = 2;
  block_.barHeight = 10;
  block_.textOffset = -2;
  double value = 7;
  ctrlr_.SetSize(&value);
  EXPECT_DOUBLE_EQ(block_.textOffset, 1);
}

TEST_F(TofCtrlrTest, StandardTextSizeFollowsTheScale) {
  block_.scale = 2;
  EXPECT_NEAR(ctrlr_.ResetTextSize(), 11.2, 1e-9);
  EXPECT_NEAR(block_.textStyle.fontSize, 5.6, 1e-9);
}

TEST_F(TofCtrlrTest, CodeDataRunsTheCheck) {
  const auto globals = std::make_unique<QaviGlobals>();
  QaviGlobals* before = gQaviGlobals;
  gQaviGlobals = globals.get();
  struct Case {
    const char* typed;
    std::int16_t option, kind;
    bool valid;
    const char* check;
  };
  const Case cases[] = {
      {"1234", 0, 2, true, ""},
      {"1234", 2, 2, true, "8"},  // weights 3,1 from the right: 12 + 3 + 6 + 1 = 22, 10 - 2
      {"ABC", 0, 2, false, ""},
      {"", 0, 2, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const TofCodeData d = ctrlr_.SetCodeData(c.typed, c.option, c.kind);
    EXPECT_EQ(d.valid, c.valid);
    EXPECT_EQ(d.data, c.typed);
    EXPECT_EQ(d.option, c.option);
    EXPECT_EQ(block_.checkOption, c.option);
    EXPECT_EQ(d.check, c.check);
  }
  // Typed data are kept to 250 bytes.
  EXPECT_EQ(ctrlr_.SetCodeData(std::string(300, '1'), 0, 2).data.size(), 250u);
  gQaviGlobals = before;
}

}  // namespace
