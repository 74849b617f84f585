// The magazine code controller on a block of its own: the setters' limits and unscaled storage,
// the size by its basis, the digits record's font slots, and the code operations the panel calls.
#include <gtest/gtest.h>

#include <string>

#include "symbologies/eanupc/magazine/magazine_ctrlr.h"
#include "tests/eanupc/magazine/magazine_test_support.h"

namespace {

// Each test starts from a fresh block built by magz_test::Params() and points the controller at
// it, so a test can set block fields directly and read back exactly what a controller call stored;
// TearDown clears the pointer so the controller is not left pointing at the block once the test
// ends.
class MagzCtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = magz_test::Params();
    ctrlr_.params = &block_;
  }
  void TearDown() override { ctrlr_.params = nullptr; }
  MagzParams block_;
  MAGZCtrlr ctrlr_;
};

TEST_F(MagzCtrlrTest, SettersClampShowAndStoreUnscaled) {
  using Setter = std::int32_t (MAGZCtrlr::*)(double*);
  // typed is the value handed to the setter, shown is what the setter writes back through the same
  // pointer after clamping, and stored is what lands in the block field.
  struct Case {
    const char* name;
    Setter set;
    double typed;
    double shown;
    double MagzParams::*field;
    double stored;
  };
  // At a scale of 200 %: lengths and font sizes are stored halved, the others as shown.
  const Case cases[] = {
      {"bar height", &MAGZCtrlr::SetBarHeight, 40, 40, &MagzParams::barHeight, 20},
      {"add-on gap", &MAGZCtrlr::SetAddOnGap, 6000, 5779.558, &MagzParams::addOnGap, 2889.779},
      {"left margin", &MAGZCtrlr::SetLeftMargin, -1, 0, &MagzParams::leftMargin, 0},
      {"right margin", &MAGZCtrlr::SetRightMargin, 7.26, 7.26, &MagzParams::rightMargin, 3.63},
      {"top margin", &MAGZCtrlr::SetTopMargin, -6000, -5779.558, &MagzParams::topMargin, -2889.779},
      {"bottom margin", &MAGZCtrlr::SetBottomMargin, -2, -2, &MagzParams::bottomMargin, -1},
      {"bar width correction", &MAGZCtrlr::SetBarWidthReduction, -2000, -1000, &MagzParams::barWidthCorrection, -1000},
      {"tracking", &MAGZCtrlr::SetTracking, 20000, 10000, &MagzParams::janTextTracking, 10000},
      {"horizontal scale", &MAGZCtrlr::SetHorizontalScale, 1, 2, &MagzParams::janTextHorizontalScale, 2},
  };
  for (const Case& c : cases) {
    // Set again before every case so each setter converts at 200 %, for example a shown right
    // margin of 7.26 mm is stored as 3.63 mm.
    block_.scale = 2;
    double value = c.typed;
    // A setter that clamps still returns 0: 6000 becomes 5779.558, -1 becomes 0, -2000 becomes
    // -1000, and a horizontal scale of 1 is raised to 2.
    EXPECT_EQ((ctrlr_.*c.set)(&value), 0) << c.name;
    EXPECT_DOUBLE_EQ(value, c.shown) << c.name;
    EXPECT_DOUBLE_EQ(block_.*c.field, c.stored) << c.name;
  }
  double size = 0.01;  // below 0.1 pt at 200 %
  // The 0.1 pt floor applies to the stored size, so the typed 0.01 is shown as 0.1 × 2 = 0.2.
  ctrlr_.SetFontSize(&size);
  EXPECT_DOUBLE_EQ(size, 0.2);
  EXPECT_DOUBLE_EQ(block_.janTextStyle.fontSize, 0.1);
  double percent = 25000;
  // 25000 % is clamped to 20000 % and stored divided by 100.
  ctrlr_.SetScale(&percent);
  EXPECT_DOUBLE_EQ(percent, 20000);
  EXPECT_DOUBLE_EQ(block_.scale, 200);
}

TEST_F(MagzCtrlrTest, SizeByBasisAndWidth) {
  block_.scale = 2;
  EXPECT_DOUBLE_EQ(ctrlr_.ComputeSize(), 34);  // (1 + 15 + 1) x 2
  // Basis 1 drops both vertical margins, so only the 15 mm bar height × 2 is left.
  ctrlr_.SetSizeBasis(1);
  EXPECT_DOUBLE_EQ(ctrlr_.ComputeSize(), 30);
  double widthAt100 = 0, width = 0;
  // The first output is the width at 100 %, the second is that width times the block's scale.
  ctrlr_.GetSymbolWidth(&widthAt100, &width);
  EXPECT_DOUBLE_EQ(widthAt100, 31.35 + 2.31 + 15.51) << "bars only: no margins";
  EXPECT_DOUBLE_EQ(width, 2 * widthAt100);
  ctrlr_.SetSizeBasis(0);
  double total = 2;  // below the two margins of 2 mm each at 200 %: refused, the total held
  EXPECT_EQ(ctrlr_.SetSize(&total), kSizeLeavesNoBars);
  // On refusal the stored bar height is untouched and the typed total is overwritten with the size
  // still in force.
  EXPECT_EQ(block_.barHeight, 15);
  EXPECT_DOUBLE_EQ(total, 34);
}

TEST_F(MagzCtrlrTest, DigitsRecordFontSlots) {
  block_.janTextStyle.fontIndex = 3;
  // SelectFont stores the new index and returns the one it replaces.
  EXPECT_EQ(ctrlr_.SelectFont(5), 3);
  EXPECT_EQ(ctrlr_.SelectFont(-1), 5) << "a negative index only asks";
  EXPECT_EQ(block_.janTextStyle.fontIndex, 5);
  ctrlr_.SetFontName("OCRB");
  // The font name is stored with its length in byte 0, followed by that many bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block_.janTextStyle.fontName + 1), block_.janTextStyle.fontName[0]),
            "OCRB");
  block_.scale = 0.5;
  // The stored size is reset to 10.83 unscaled, and the size returned is shown at the block's
  // scale.
  EXPECT_DOUBLE_EQ(ctrlr_.ResetTextSize(), 10.83 * 0.5);
  EXPECT_DOUBLE_EQ(block_.janTextStyle.fontSize, 10.83);
  ctrlr_.SetTextPlacement(0);
  EXPECT_EQ(block_.janTextAlign, 0);
  EXPECT_DOUBLE_EQ(block_.labelTextStyle.fontSize, 10.83) << "the label's own settings have no slots";
}

TEST_F(MagzCtrlrTest, CodeOperationsKeepDataAndFieldsInStep) {
  SetMagzTextField(block_.labelSuffix, "2");
  MagzCodeDisplay shown;
  // GetCodeFields splits the twelve stored digits into the seven panel fields, computes the check
  // digit and copies the label texts; the issue field shows "1" for the stored "01".
  EXPECT_EQ(ctrlr_.GetCodeFields(shown), 0);
  EXPECT_EQ(shown.data, "491212345016");
  EXPECT_STREQ(shown.checkDigit, "6");
  EXPECT_EQ(shown.fields, (MagzCodeFieldTexts{"491", "2", "12345", "1", "6", "0", "0680"}));
  EXPECT_EQ(shown.labelPrefix + shown.codeSeparator + shown.suffixSeparator + shown.labelSuffix, "雑誌-/2");

  struct Edit {
    int field;
    const char* typed;
    const char* data;
    const char* addOn;
    int result;
  };
  // The third edit starts from the fields the first two left behind, so its data keeps the issue
  // "07"; the refused price still comes back composed as typed, "0" + "12345".
  const Edit edits[] = {
      {kMagzIssueField, "7", "491212345076", "00680", 0},    // issue composed back to two digits
      {kMagzPriceField, "12345", "491212345076", "012345", 1},  // no price: refused as typed
      {kMagzPriceField, "9999", "491212345076", "09999", 0},
  };
  for (const Edit& e : edits) {
    // Each edit replaces one field of the fields currently shown and writes the result back below,
    // so the edits build on each other.
    MagzCodeFieldTexts fields = shown.fields;
    fields[static_cast<std::size_t>(e.field)] = e.typed;
    std::string data, addOn;
    char check[2] = {};
    EXPECT_EQ(ctrlr_.SetCodeFields(data, addOn, check, fields), e.result) << e.typed;
    EXPECT_EQ(data, e.data) << e.typed;
    EXPECT_EQ(addOn, e.addOn) << e.typed;
    shown.fields = fields;
  }

  std::string data = "49121", addOn = "12a";
  char check[2] = {};
  MagzCodeFieldTexts fields;
  // A refused code leaves the data and add-on strings as they were typed, while the fields are
  // split from them as far as they reach.
  EXPECT_EQ(ctrlr_.SetCode(data, addOn, check, fields), 1) << "a short code and a letter in the add-on are refused";
  EXPECT_EQ(data, "49121");
  EXPECT_EQ(addOn, "12a");
  EXPECT_EQ(fields, (MagzCodeFieldTexts{"491", "2", "1", "", "", "1", "2a"})) << "the fields show what was typed";
}

TEST_F(MagzCtrlrTest, DataFromOutsideThatCannotBeDrawn) {
  // The data is written straight into the block, past every setter, so it never went through their
  // digit check.
  SetMagzPascalField(block_.data, "4912-2345016");  // as a tag or preset may hold it
  MagzCodeDisplay shown;
  EXPECT_EQ(ctrlr_.GetCodeFields(shown), 1);
  EXPECT_STREQ(shown.checkDigit, "?");
  EXPECT_EQ(block_.addOnKind, 0);
}

}  // namespace
