// The Code 39 controller on a block of its own: the setters' limits and unscaled storage, the
// element widths, the size by its basis with the text offset that follows the bars, and the
// standard text size.
#include <gtest/gtest.h>

#include "barcode/text_style.h"
#include "symbologies/linear/code39/code39_ctrlr.h"
#include "symbologies/linear/code39/code39_params_ops.h"

namespace {

// Fixture whose controller edits block_ through its params pointer; each test starts from the
// factory numbers, and the pointer is cleared in TearDown once the test is done.
class Code39CtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = Code39FactoryNumbers();
    ctrlr_.params = &block_;
  }
  void TearDown() override { ctrlr_.params = nullptr; }
  Code39Params block_;
  CODE39Ctrlr ctrlr_;
};

TEST_F(Code39CtrlrTest, SettersClampShowAndStoreUnscaled) {
  using Setter = std::int32_t (CODE39Ctrlr::*)(double*);
  // The comma operator makes each lambda return 0 whatever the setter gives back, so these setters
  // fit the same call type as the table's other setters.
  const auto narrow = [](CODE39Ctrlr& c, double* v) -> std::int32_t { return c.SetNarrowWidth(v), 0; };
  const auto ratio = [](CODE39Ctrlr& c, double* v) -> std::int32_t { return c.SetWideRatio(v), 0; };
  const auto gap = [](CODE39Ctrlr& c, double* v) -> std::int32_t { return c.SetCharGap(v), 0; };
  struct Case {
    const char* name;
    Setter set;
    std::int32_t (*call)(CODE39Ctrlr&, double*);
    double typed;
    double shown;
    double Code39Params::*field;
    double stored;
  };
  // At a scale of 200 %: lengths are stored halved, the others as shown.
  const Case cases[] = {
      {"bar height", &CODE39Ctrlr::SetBarHeight, nullptr, 40, 40, &Code39Params::barHeight, 20},
      {"bar height below 0", &CODE39Ctrlr::SetBarHeight, nullptr, -1, 0, &Code39Params::barHeight, 0},
      {"left margin", &CODE39Ctrlr::SetLeftMargin, nullptr, 6000, 5779.558, &Code39Params::leftMargin, 2889.779},
      {"right margin", &CODE39Ctrlr::SetRightMargin, nullptr, -1, 0, &Code39Params::rightMargin, 0},
      {"top margin", &CODE39Ctrlr::SetTopMargin, nullptr, -6000, -5779.558, &Code39Params::topMargin, -2889.779},
      {"bottom margin", &CODE39Ctrlr::SetBottomMargin, nullptr, -2, -2, &Code39Params::bottomMargin, -1},
      {"bearer width", &CODE39Ctrlr::SetBearerWidth, nullptr, -3, 0, &Code39Params::bearerWidth, 0},
      {"text offset", &CODE39Ctrlr::SetTextOffset, nullptr, -3, -3, &Code39Params::textOffset, -1.5},
      {"bar width correction", &CODE39Ctrlr::SetBarWidthReduction, nullptr, 2000, 1000,
       &Code39Params::barWidthCorrection, 1000},
      {"tracking", &CODE39Ctrlr::SetTracking, nullptr, -2000, -1000, &Code39Params::tracking, -1000},
      {"horizontal scale", &CODE39Ctrlr::SetHorizontalScale, nullptr, 1, 2, &Code39Params::horizontalScale, 2},
      {"narrow width", nullptr, narrow, 0.05, 0.1, &Code39Params::narrowWidth, 0.05},
      {"ratio", nullptr, ratio, 3.5, 3, &Code39Params::wideRatio, 3},
      {"ratio below 2", nullptr, ratio, 1.5, 2, &Code39Params::wideRatio, 2},
      {"gap", nullptr, gap, 1, 1, &Code39Params::charGap, 0.5},
      {"gap below 0", nullptr, gap, -1, 0, &Code39Params::charGap, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scale is set again on each pass so that every row is judged at 200 %.
    block_.scale = 2;
    double value = c.typed;
    // Each row fills exactly one of set and call, and the other is null.
    EXPECT_EQ(c.set ? (ctrlr_.*c.set)(&value) : c.call(ctrlr_, &value), 0);
    EXPECT_DOUBLE_EQ(value, c.shown);
    EXPECT_DOUBLE_EQ(block_.*c.field, c.stored);
  }
  // A typed 0.01 is held to the 0.1 pt floor, which shows as 0.2 at this scale.
  double size = 0.01;  // below 0.1 pt at 200 %
  ctrlr_.SetFontSize(&size);
  EXPECT_DOUBLE_EQ(size, 0.2);
  EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, 0.1);
  double percent = 5;
  // Scale is typed in percent and stored as a fraction: 5 % is raised to 10 % (stored 0.1), and
  // 25000 % is held to 20000 % (stored 200).
  ctrlr_.SetScale(&percent);
  EXPECT_DOUBLE_EQ(percent, 10);
  EXPECT_DOUBLE_EQ(block_.scale, 0.1);
  percent = 25000;
  ctrlr_.SetScale(&percent);
  EXPECT_DOUBLE_EQ(percent, 20000);
  EXPECT_DOUBLE_EQ(block_.scale, 200);
}

TEST_F(Code39CtrlrTest, NarrowWidthSetsTheGapToo) {
  double width = 0.3;
  ctrlr_.SetNarrowWidth(&width);
  EXPECT_DOUBLE_EQ(block_.narrowWidth, 0.3);
  EXPECT_DOUBLE_EQ(block_.charGap, 0.3);
}

// With top margin 1, bars 10 and bottom margin 2, the bearer width of 0.5 is counted on both sides
// for kinds 0 and 1, which gives 14; kind 2 leaves it out (13); basis 1 gives 13 and basis 2
// counts the bars alone (10).
TEST_F(Code39CtrlrTest, SizeByBasis) {
  block_.topMargin = 1;
  block_.barHeight = 10;
  block_.bottomMargin = 2;
  block_.bearerWidth = 0.5;
  struct Case {
    std::int16_t basis;
    std::int16_t bearerKind;
    double size;  // at 100 %
  };
  const Case cases[] = {{0, 0, 14}, {0, 1, 14}, {0, 2, 13}, {1, 0, 13}, {2, 0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "basis " << c.basis << " bearer " << c.bearerKind);
    ctrlr_.SetSizeBasis(c.basis);
    ctrlr_.SetBearerKind(c.bearerKind);
    block_.scale = 1;
    EXPECT_DOUBLE_EQ(ctrlr_.ComputeSize(), c.size);
    block_.scale = 2;
    EXPECT_DOUBLE_EQ(ctrlr_.ComputeSize(), 2 * c.size);
    // ComputeSize returns the shown size and stores it in block_ unscaled.
    EXPECT_DOUBLE_EQ(block_.size, c.size);
    // One more millimetre shown is half a millimetre more of bars.
    double shown = 2 * c.size + 1;
    ctrlr_.SetSize(&shown);
    EXPECT_DOUBLE_EQ(block_.barHeight, 10.5);
    // Restored so that the next row starts from bars of 10.
    block_.barHeight = 10;
  }
}

TEST_F(Code39CtrlrTest, SizeMovesATextOffsetAboveTheBarsAndRefusesBarsOfNoLength) {
  ctrlr_.SetSizeBasis(1);
  block_.textOffset = -12;
  // From the factory bars of 10.16, one more millimetre gives 11.16, and the negative text offset
  // moves by the same 1.
  double size = ctrlr_.ComputeSize() + 1;
  ctrlr_.SetSize(&size);
  EXPECT_DOUBLE_EQ(block_.barHeight, 11.16);
  EXPECT_DOUBLE_EQ(block_.textOffset, -13);

  block_.textOffset = 1.75;
  const double held = ctrlr_.ComputeSize();
  // The margins alone take 0.254 + 2.004 = 2.258, so neither typed size leaves any bar length.
  for (double typed : {1.0, 2.258}) {  // below the margins (0.254 + 2.004), and equal to them
    size = typed;
    EXPECT_EQ(ctrlr_.SetSize(&size), kSizeLeavesNoBars);
    EXPECT_DOUBLE_EQ(block_.barHeight, 11.16);
    // On refusal the typed value is overwritten with the size held, and the bars and the positive
    // offset stay unchanged.
    EXPECT_DOUBLE_EQ(size, held) << "the size held";
    EXPECT_DOUBLE_EQ(block_.textOffset, 1.75);
  }
}

TEST_F(Code39CtrlrTest, StandardTextSizeAndFontSlots) {
  block_.scale = 2;
  // The shown text size is the standard size scaled by 2, while 5.6 is stored unscaled.
  EXPECT_DOUBLE_EQ(ctrlr_.ResetTextSize(), 2 * StandardTextSize(kCode39TextHeightPt, 0));
  EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, 5.6);
  block_.textStyle.fontIndex = 3;
  // SelectFont returns the index held before the call: first 3, then the 5 that was just set.
  EXPECT_EQ(ctrlr_.SelectFont(5), 3);
  EXPECT_EQ(ctrlr_.SelectFont(-1), 5);
  ctrlr_.SetFontName("OCRB");
  // The font name is stored with its length, 4, in the first byte.
  EXPECT_EQ(block_.textStyle.fontName[0], 4);
}

}  // namespace
