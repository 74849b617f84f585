// The PDF417 controller on a block of its own: the setters' silent clamps, the standard text size,
// and the usage text with the work record's encoded data.
#include <gtest/gtest.h>

#include <string>

#include "symbologies/matrix/pdf417/pdf417_ctrlr.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"

namespace {

class Pdf417CtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = Pdf417FactoryNumbers();
    ctrlr_.params = &block_;
  }
  void TearDown() override { ctrlr_.params = nullptr; }
  Pdf417Params block_;
  PDF417Ctrlr ctrlr_;
};

TEST_F(Pdf417CtrlrTest, SettersClampAndWriteBack) {
  using Setter = std::int32_t (PDF417Ctrlr::*)(double*);
  struct Case {
    Setter set;
    double typed;
    double stored;
    double* field;
  };
  const Case cases[] = {
      {&PDF417Ctrlr::SetFontSize, 2000, 1296, &block_.textStyle.fontSize},
      {&PDF417Ctrlr::SetFontSize, 0, 0.1, &block_.textStyle.fontSize},
      {&PDF417Ctrlr::SetHorizontalScale, 1, 2, &block_.horizontalScale},
      {&PDF417Ctrlr::SetBarWidthReduction, -1500, -1000, &block_.darkModuleCorrection},
      {&PDF417Ctrlr::SetTracking, 20000, 10000, &block_.tracking},
  };
  for (const Case& c : cases) {
    double value = c.typed;
    EXPECT_EQ((ctrlr_.*c.set)(&value), 0);
    EXPECT_DOUBLE_EQ(value, c.stored) << c.typed;
    EXPECT_DOUBLE_EQ(*c.field, c.stored) << c.typed;
  }
  EXPECT_DOUBLE_EQ(ctrlr_.ResetTextSize(), 5.6);
  EXPECT_EQ(ctrlr_.SelectFont(-1), -1);
  EXPECT_EQ(ctrlr_.SelectFont(4), -1);
  EXPECT_EQ(block_.textStyle.fontIndex, 4);
}

TEST_F(Pdf417CtrlrTest, UsageTextAndEncodedData) {
  pdf417_test::Pdf417WorkRecord work;
  std::string text;
  // The sample fills its 3 x 8 symbol exactly.
  ASSERT_TRUE(ctrlr_.FormatUsageText(text));
  EXPECT_EQ(text, " 100.0 % （列数 x 行数: 3 x 8）");
  EXPECT_EQ(gQaviGlobals->encodedData[0], 1);
  EXPECT_EQ(gQaviGlobals->encodedData[1], '?');
  // One data codeword in 1 x 25 at level 2: 1 / (25 - 8 - 1) = 0.0625, rounded half away from zero
  // to 0.063 before it is shown (6.25 itself would print as 6.2).
  StorePdf417Data(block_, "1");
  block_.requestedRows = 25;
  block_.requestedColumns = 1;
  ASSERT_TRUE(ctrlr_.FormatUsageText(text));
  EXPECT_EQ(text, " 6.3 % （列数 x 行数: 1 x 25）");
  block_.compactionMode = kPdf417CompactionNumeric;
  StorePdf417Data(block_, "12a");
  EXPECT_FALSE(ctrlr_.FormatUsageText(text));
  EXPECT_EQ(text, "?");
  EXPECT_EQ(gQaviGlobals->encodedData[0], 0);
}

}  // namespace
