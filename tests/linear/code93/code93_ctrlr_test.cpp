// The Code 93 controller on a block of its own: the setters' limits and unscaled storage, the size
// by its basis with the text offset following the bars' top, the data and exclusion step, and the
// control-code list's items.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "symbologies/linear/code93/code93_ctrlr.h"
#include "symbologies/linear/code93/code93_params_ops.h"
#include "symbologies/linear/code93/code93_view.h"

namespace {

class Code93CtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = Code93FactoryNumbers();
    ctrlr_.params = &block_;
  }
  void TearDown() override { ctrlr_.params = nullptr; }
  Code93Params block_;
  CODE93Ctrlr ctrlr_;
};

TEST_F(Code93CtrlrTest, SettersClampShowAndStoreUnscaled) {
  using Setter = std::int32_t (CODE93Ctrlr::*)(double*);
  struct Case {
    const char* name;
    Setter set;
    double typed;
    double shown;
    double Code93Params::*field;
    double stored;
  };
  // At a scale of 200 %: lengths and font sizes are stored halved, the others as shown.
  const Case cases[] = {
      {"bar height", &CODE93Ctrlr::SetBarHeight, 40, 40, &Code93Params::barHeight, 20},
      {"bar height above the largest", &CODE93Ctrlr::SetBarHeight, 6000, 5779.558, &Code93Params::barHeight, 2889.779},
      {"left margin", &CODE93Ctrlr::SetLeftMargin, -1, 0, &Code93Params::leftMargin, 0},
      {"right margin", &CODE93Ctrlr::SetRightMargin, 7, 7, &Code93Params::rightMargin, 3.5},
      {"top margin", &CODE93Ctrlr::SetTopMargin, -6000, -5779.558, &Code93Params::topMargin, -2889.779},
      {"bottom margin", &CODE93Ctrlr::SetBottomMargin, -2, -2, &Code93Params::bottomMargin, -1},
      {"bearer width", &CODE93Ctrlr::SetBearerWidth, -3, 0, &Code93Params::bearerWidth, 0},
      {"text offset", &CODE93Ctrlr::SetTextOffset, -3, -3, &Code93Params::textOffset, -1.5},
      {"module width", &CODE93Ctrlr::SetModuleWidth, 0.05, 0.1, &Code93Params::moduleWidth, 0.05},
      {"bar width correction", &CODE93Ctrlr::SetBarWidthReduction, -2000, -1000, &Code93Params::barWidthCorrection,
       -1000},
      {"tracking", &CODE93Ctrlr::SetTracking, 20000, 10000, &Code93Params::tracking, 10000},
      {"horizontal scale", &CODE93Ctrlr::SetHorizontalScale, 1, 2, &Code93Params::horizontalScale, 2},
      {"size", &CODE93Ctrlr::SetSize, -5, 0, &Code93Params::size, 0},
  };
  for (const Case& c : cases) {
    block_.scale = 2;
    double value = c.typed;
    EXPECT_EQ((ctrlr_.*c.set)(&value), 0) << c.name;
    EXPECT_DOUBLE_EQ(value, c.shown) << c.name;
    EXPECT_DOUBLE_EQ(block_.*c.field, c.stored) << c.name;
  }
  double size = 0.01;  // below 0.1 pt at 200 %
  ctrlr_.SetFontSize(&size);
  EXPECT_DOUBLE_EQ(size, 0.2);
  EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, 0.1);
  EXPECT_DOUBLE_EQ(ctrlr_.ResetTextSize(), 2 * 5.6) << "the standard size for 1.75 mm, shown scaled";
  double gap = 3;
  const Code93Params before = block_;
  EXPECT_EQ(ctrlr_.SetAddOnGap(&gap), 0);
  EXPECT_EQ(std::memcmp(&before, &block_, sizeof block_), 0) << "no add-on gap";
}

TEST_F(Code93CtrlrTest, ScaleIsClampedAndStoredAsFactor) {
  const std::pair<double, double> cases[] = {{5, 10}, {25000, 20000}, {100, 100}, {150, 150}};
  for (const auto& [typed, shown] : cases) {
    double value = typed;
    ctrlr_.SetScale(&value);
    EXPECT_DOUBLE_EQ(value, shown) << typed;
    EXPECT_DOUBLE_EQ(block_.scale, shown / 100) << typed;
  }
}

TEST_F(Code93CtrlrTest, SizeByBasis) {
  EXPECT_DOUBLE_EQ(ctrlr_.ComputeSize(), 12.418) << "factory: no bearers, basis 0";
  block_.bearerKind = 0;
  block_.bearerWidth = 0.5;
  struct Case {
    std::int16_t basis;
    double size;
  };
  for (const Case& c : {Case{0, 13.418}, Case{1, 12.418}, Case{2, 10.16}}) {
    ctrlr_.SetSizeBasis(c.basis);
    EXPECT_DOUBLE_EQ(ctrlr_.ComputeSize(), c.size) << c.basis;
  }
  block_.bearerKind = 2;  // a width with no bearers counts for nothing
  ctrlr_.SetSizeBasis(0);
  EXPECT_DOUBLE_EQ(ctrlr_.ComputeSize(), 12.418);
}

// A new size moves the bars' top; text placed inside the bars (negative offset) moves with it under
// every basis, text below the bars stays.
TEST_F(Code93CtrlrTest, NewSizeKeepsTextInsideTheBarsAtItsPlace) {
  for (std::int16_t basis : {0, 1, 2}) {
    SCOPED_TRACE(basis);
    block_ = Code93FactoryNumbers();
    block_.bearerKind = 1;
    block_.bearerWidth = 0.5;
    block_.textOffset = -3;
    ctrlr_.SetSizeBasis(basis);
    double size = ctrlr_.ComputeSize() + 2;
    ctrlr_.SetSize(&size);
    EXPECT_DOUBLE_EQ(block_.barHeight, 12.16);
    EXPECT_DOUBLE_EQ(block_.textOffset, -5);
  }
  block_.textOffset = 1.75;
  double size = 20;
  ctrlr_.SetSizeBasis(2);
  ctrlr_.SetSize(&size);
  EXPECT_DOUBLE_EQ(block_.textOffset, 1.75);
}

// A height no larger than what the margins and bearers take would leave the bars no length: it is
// refused, the heights held and the height held shown.
TEST_F(Code93CtrlrTest, SizeBelowTheMarginsIsRefused) {
  block_.scale = 2;
  block_.bearerKind = 0;
  block_.bearerWidth = 0.5;
  block_.textOffset = -1;
  struct Case {
    std::int16_t basis;
    double typed;
  };
  // Unscaled: margins 0.254 + 2.004, bearers 2 x 0.5; scaled twice.
  for (const Case& c : {Case{0, 2 * 3.258}, Case{0, 2}, Case{1, 1}, Case{2, -1}, Case{2, 0}}) {
    SCOPED_TRACE(c.basis);
    block_.barHeight = 10.16;
    ctrlr_.SetSizeBasis(c.basis);
    const double held = ctrlr_.ComputeSize();
    double size = c.typed;
    EXPECT_EQ(ctrlr_.SetSize(&size), kSizeLeavesNoBars);
    EXPECT_EQ(block_.barHeight, 10.16);
    EXPECT_DOUBLE_EQ(size, held);
    EXPECT_DOUBLE_EQ(block_.size * 2, held);
    EXPECT_EQ(block_.textOffset, -1);
  }
}

TEST_F(Code93CtrlrTest, DataAndExclusionStep) {
  struct Case {
    std::string data, excluded;
    int result;
    std::string storedData, check;
  };
  const Case cases[] = {
      {"TEST93", "", 0, "TEST93", "+6"},
      {"AB C", " ", 0, "AB C", ""},
      {"", "", 1, "", "??"},
      {"caf\xc3\xa9", "", 1, "caf\xc3\xa9", "??"},  // a byte of 128 or more cannot be encoded
      {std::string(300, 'A'), "", 0, std::string(252, 'A'), ""},  // cut to 252 bytes, which encode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.substr(0, 20));
    std::string data = c.data, excluded = c.excluded, check;
    EXPECT_EQ(ctrlr_.SetCodeData(data, excluded, check), c.result);
    EXPECT_EQ(data, c.storedData);
    EXPECT_EQ(block_.dataText(), c.storedData);
    EXPECT_EQ(excluded, c.excluded);
    if (!c.check.empty()) {
      EXPECT_EQ(check, c.check);
    }
  }
  std::string data = "A", excluded = std::string(40, '-'), check;
  ctrlr_.SetCodeData(data, excluded, check);
  EXPECT_EQ(block_.excludedText(), std::string(31, '-')) << "the list is cut to 31 bytes";
}

TEST(Code93ControlCodeList, ItemsAfterTheCaption) {
  const std::pair<int, std::u16string> cases[] = {
      {0, u"入力用制御コード"}, {1, u"<NUL>"},     {10, u"<HT>(TAB)"}, {14, u"<CR>"},
      {29, u"<FS>(IS4)"},      {32, u"<US>(IS1)"}, {33, u"<DEL>"},
  };
  for (const auto& [k, text] : cases) EXPECT_EQ(Code93ControlCodeItem(k), text) << k;
}

}  // namespace
