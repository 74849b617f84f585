// The NW-7 controller on a block of its own: every setter's limits at two scales, the scale, the
// font size, the element widths, and the size with the bar height and text offset it moves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "symbologies/linear/nw7/nw7_ctrlr.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"

namespace {

// Each test starts from a factory block that the controller reaches through its params pointer,
// and TearDown clears that pointer so the controller does not keep the address of a block that
// ends with the fixture.
class Nw7CtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override { ctrlr_.params = &block_; }
  void TearDown() override { ctrlr_.params = nullptr; }
  Nw7Params block_ = Nw7FactoryNumbers();
  NW7Ctrlr ctrlr_;
};

TEST_F(Nw7CtrlrTest, SettersClampTheShownValueAndStoreLengthsUnscaled) {
  struct Case {
    const char* name;
    // The setter is wrapped in a std::function so that setters returning a status and setters
    // returning nothing fit in the same table.
    std::function<void(NW7Ctrlr&, double*)> set;
    double Nw7Params::*field;
    double lower, upper;  // as shown
    bool scaled;          // stored divided by the scale
  };
  constexpr double kMax = 5779.558;
  // The slot wrapper calls setters that return an int32 status and discards that status; the own
  // wrapper below calls the void setters.
  const auto slot = [](std::int32_t (NW7Ctrlr::*f)(double*)) {
    return [f](NW7Ctrlr& c, double* v) { (c.*f)(v); };
  };
  const auto own = [](void (NW7Ctrlr::*f)(double*)) { return [f](NW7Ctrlr& c, double* v) { (c.*f)(v); }; };
  const Case cases[] = {
      {"bar height", slot(&NW7Ctrlr::SetBarHeight), &Nw7Params::barHeight, 0, kMax, true},
      {"left margin", slot(&NW7Ctrlr::SetLeftMargin), &Nw7Params::leftMargin, 0, kMax, true},
      {"right margin", slot(&NW7Ctrlr::SetRightMargin), &Nw7Params::rightMargin, 0, kMax, true},
      {"top margin", slot(&NW7Ctrlr::SetTopMargin), &Nw7Params::topMargin, -kMax, kMax, true},
      {"bottom margin", slot(&NW7Ctrlr::SetBottomMargin), &Nw7Params::bottomMargin, -kMax, kMax, true},
      {"bearer width", slot(&NW7Ctrlr::SetBearerWidth), &Nw7Params::bearerWidth, 0, kMax, true},
      {"text offset", slot(&NW7Ctrlr::SetTextOffset), &Nw7Params::textOffset, -kMax, kMax, true},
      {"bar width correction", slot(&NW7Ctrlr::SetBarWidthReduction), &Nw7Params::barWidthCorrection, -1000, 1000,
       false},
      {"tracking", slot(&NW7Ctrlr::SetTracking), &Nw7Params::tracking, -1000, 10000, false},
      {"horizontal scale", slot(&NW7Ctrlr::SetHorizontalScale), &Nw7Params::horizontalScale, 2, 10000, false},
      {"narrow width", own(&NW7Ctrlr::SetNarrowWidth), &Nw7Params::narrowWidth, 0.1, kMax, true},
      {"wide ratio", own(&NW7Ctrlr::SetWideRatio), &Nw7Params::wideRatio, 2, 3, false},
      {"character gap", own(&NW7Ctrlr::SetCharGap), &Nw7Params::charGap, 0, kMax, true},
  };
  for (const double scale : {2.0, 0.5}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
      // Scaled lengths are stored as the shown value divided by the scale. For example, a bar
      // height typed as 10 at a scale of 2 is stored as 5.
      const double divisor = c.scaled ? scale : 1.0;
      struct Typed {
        double typed, shown;
      };
      // The midpoint lies inside every range. For the wide ratio, 2 and 3 give 2.5, which must
      // pass unchanged.
      const double inside = (c.lower + c.upper) / 2;
      // Values one above the upper limit or one below the lower limit clamp to that limit, and the
      // limits themselves pass through. The limits apply to the shown value, so at a scale of 0.5
      // a shown bar height of kMax is stored as 2 × kMax.
      const Typed typed[] = {{c.upper + 1, c.upper}, {c.upper, c.upper}, {c.lower - 1, c.lower},
                             {c.lower, c.lower},     {inside, inside}};
      for (const Typed& t : typed) {
        block_.scale = scale;
        double value = t.typed;
        c.set(ctrlr_, &value);
        EXPECT_DOUBLE_EQ(value, t.shown) << t.typed;
        EXPECT_DOUBLE_EQ(block_.*c.field, t.shown / divisor) << t.typed;
      }
      // Not a number: nothing stored, the stored value shown again.
      const double stored = block_.*c.field;
      // A NaN argument stores nothing, and the setter writes the stored value, times the scale,
      // back through the pointer.
      double nan = std::numeric_limits<double>::quiet_NaN();
      c.set(ctrlr_, &nan);
      EXPECT_EQ(block_.*c.field, stored);
      EXPECT_DOUBLE_EQ(nan, stored * divisor);
    }
  }
}

TEST_F(Nw7CtrlrTest, ScaleAndFontSize) {
  struct Case {
    double typed, shown, factor;
  };
  // SetScale takes a percentage and clamps it to 10-20000. It stores the percentage divided by
  // 100, so 150 gives 1.5 and a typed 5 becomes 10, which gives 0.1.
  for (const Case& c : {Case{5, 10, 0.1}, Case{25000, 20000, 200}, Case{100, 100, 1}, Case{150, 150, 1.5}}) {
    double value = c.typed;
    EXPECT_EQ(ctrlr_.SetScale(&value), 0);
    EXPECT_EQ(value, c.shown);
    EXPECT_DOUBLE_EQ(block_.scale, c.factor);
  }
  // The font size limits are shown at the scale: 0.1 pt at 100 %, 0.2 at 200 %.
  for (const double scale : {1.0, 2.0}) {
    block_.scale = scale;
    // 0.01 is below the limit. The argument returns the limit as shown at this scale, while the
    // block keeps the unscaled 0.1.
    double size = 0.01;
    ctrlr_.SetFontSize(&size);
    EXPECT_DOUBLE_EQ(size, 0.1 * scale);
    EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, 0.1);
  }
  block_.scale = 2;
  // ResetTextSize returns the size as shown, so the stored 5.6 is multiplied by the scale of 2.
  EXPECT_DOUBLE_EQ(ctrlr_.ResetTextSize(), 11.2) << "5.6 pt for 1.75 mm, shown at 200 %";
  EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, 5.6);
}

TEST_F(Nw7CtrlrTest, NarrowWidthSetsTheGapToo) {
  // Setting the narrow width also copies it into the character gap.
  double narrow = 0.2;
  ctrlr_.SetNarrowWidth(&narrow);
  EXPECT_DOUBLE_EQ(block_.narrowWidth, 0.2);
  EXPECT_DOUBLE_EQ(block_.charGap, 0.2);
  // A ratio below 2 is clamped up to 2 in both the argument and the block.
  double ratio = 1.5;
  ctrlr_.SetWideRatio(&ratio);
  EXPECT_EQ(ratio, 2);
  EXPECT_EQ(block_.wideRatio, 2);
}

// The size by its basis: the bar height follows; a text offset inside the bars keeps its distance
// from their top; a size below the margins leaves the bars at 0 and shows what it gives.
TEST_F(Nw7CtrlrTest, SizeMovesTheBarHeight) {
  struct Case {
    std::int16_t basis, bearerKind;
    double typed, shown, barHeight;
  };
  // Margins 0.254 + 2.004, bearers 0.5. A bar height of 0: the height is refused (the bars would have
  // no length) and the one held shown.
  const Case cases[] = {
      {0, 0, 14, 14, 14 - 2.258 - 1},
      {0, 2, 14, 14, 14 - 2.258},
      {1, 0, 14, 14, 14 - 2.258},
      {2, 0, 14, 14, 14},
      {1, 2, 1, 2.258, 0},
      {0, 1, -5, 3.258, 0},
  };
  // The factory margins add up to 2.258. Under basis 0 with bearer kind 0, both 0.5 bearers are
  // also taken off, so 14 leaves 14 - 3.258. Bearer kind 2 and basis 1 take off the margins only,
  // and basis 2 makes the size equal to the bar height.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.basis * 10 + c.bearerKind);
    block_ = Nw7FactoryNumbers();
    block_.sizeBasis = c.basis;
    block_.bearerKind = c.bearerKind;
    block_.bearerWidth = 0.5;
    // The size and bar height are captured before SetSize so that a refused size can be checked to
    // leave both as they were.
    const double held = ctrlr_.ComputeSize(), bars = block_.barHeight;
    const bool refused = c.barHeight == 0;
    double value = c.typed;
    EXPECT_EQ(ctrlr_.SetSize(&value), refused ? kSizeLeavesNoBars : 0);
    EXPECT_NEAR(value, refused ? held : c.shown, 1e-9);
    EXPECT_NEAR(block_.barHeight, refused ? bars : c.barHeight, 1e-9);
    EXPECT_NEAR(ctrlr_.ComputeSize(), refused ? held : c.shown, 1e-9);
  }
  // Under basis 1, a size one larger raises the bar height by exactly one, from 10.16 to 11.16. A
  // text offset of -12 lies inside the bars, so it moves by the same amount to -13.
  block_ = Nw7FactoryNumbers();
  block_.sizeBasis = 1;
  block_.textOffset = -12;
  double size = block_.size + 1;
  ctrlr_.SetSize(&size);
  EXPECT_NEAR(block_.barHeight, 11.16, 1e-9);
  EXPECT_NEAR(block_.textOffset, -13, 1e-9);
}

TEST_F(Nw7CtrlrTest, SwitchesAreStored) {
  ctrlr_.SetSizeBasis(2);
  ctrlr_.SetOutlineText(1);
  ctrlr_.SetInverted(1);
  ctrlr_.SetRoundBarEnds(1);
  ctrlr_.SetBearerKind(0);
  ctrlr_.SetTextPlacement(3);
  ctrlr_.SetFontStyle(1);
  ctrlr_.SetFontName("OCRB");
  // SelectFont answers -1 when given 7, then 7 when it is next given -1; the test holds both
  // answers.
  EXPECT_EQ(ctrlr_.SelectFont(7), -1);
  EXPECT_EQ(ctrlr_.SelectFont(-1), 7);
  EXPECT_EQ(block_.sizeBasis, 2);
  EXPECT_EQ(block_.outlineText, 1);
  EXPECT_EQ(block_.inverted, 1);
  EXPECT_EQ(block_.roundBarEnds, 1);
  EXPECT_EQ(block_.bearerKind, 0);
  EXPECT_EQ(block_.textPlacement, 3);
  EXPECT_EQ(block_.textStyle.styleKind, 1);
  // The font name is length-prefixed: byte 0 holds the count, 4 here, and the letters follow it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block_.textStyle.fontName + 1), block_.textStyle.fontName[0]),
            "OCRB");
}

}  // namespace
