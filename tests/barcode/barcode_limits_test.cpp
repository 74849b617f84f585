// The clamping of values typed into a barcode panel: what the controller's setters write back to
// the field and what they store, for the opacity, scale, lengths, font sizes and tracking; values
// that are not numbers store nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/linear/code39/code39_params.h"
#include "symbologies/linear/code93/code93_params.h"
#include "symbologies/linear/itf/itf_params.h"
#include "symbologies/linear/nw7/nw7_params.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/two_of_five/tof_params.h"
#include "tests/barcode/barcode_ctrlr_support.h"

namespace {

using ctrlr_test::TestCtrlr;
using ctrlr_test::TestParams;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The controller bases read any symbology's block through the common head.
static_assert(offsetof(EanUpcParams, colorSettings) == offsetof(BarcodeParamsHead, colorSettings));
static_assert(offsetof(EanUpcParams, overprintBars) == offsetof(BarcodeParamsHead, overprintBars));
static_assert(offsetof(EanUpcParams, overprintText) == offsetof(BarcodeParamsHead, overprintText));
static_assert(offsetof(EanUpcParams, opacityOn) == offsetof(BarcodeParamsHead, opacityOn));
static_assert(offsetof(EanUpcParams, opacity) == offsetof(BarcodeParamsHead, opacity));

// The linear symbologies' blocks name the same head colors / opacityEnabled.
template <class Block>
constexpr bool HasCommonHead() {
  return offsetof(Block, colors) == offsetof(BarcodeParamsHead, colorSettings) &&
         offsetof(Block, overprintBars) == offsetof(BarcodeParamsHead, overprintBars) &&
         offsetof(Block, overprintText) == offsetof(BarcodeParamsHead, overprintText) &&
         offsetof(Block, opacityEnabled) == offsetof(BarcodeParamsHead, opacityOn) &&
         offsetof(Block, opacity) == offsetof(BarcodeParamsHead, opacity);
}
static_assert(HasCommonHead<TofParams>() && HasCommonHead<ItfParams>() && HasCommonHead<Code11Params>());
static_assert(HasCommonHead<Code39Params>() && HasCommonHead<Nw7Params>() && HasCommonHead<Code93Params>());
static_assert(HasCommonHead<Code128Params>() && HasCommonHead<PostParams>());

// A controller outside any host, on a block of its own.
class SetterTest : public ::testing::Test {
 protected:
  SetterTest() {
    ctrlr_test::InitialValues(&block.head.header);
    ctrlr.params = &block;
  }
  TestParams block{};
  TestCtrlr ctrlr;
};

TEST_F(SetterTest, OpacityIsAWholePercentFrom0To100StoredAsAFraction) {
  struct Case {
    double typed, shown, stored;
  };
  const Case cases[] = {{-5, 0, 0}, {100.4, 100, 1}, {250, 100, 1}, {49.5, 50, 0.5}, {49.4, 49, 0.49}, {0.5, 1, 0.01}};
  for (const Case& c : cases) {
    double value = c.typed;
    EXPECT_EQ(ctrlr.SetOpacity(&value), 0);
    EXPECT_EQ(value, c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(block.head.opacity, c.stored) << c.typed;
  }
  ctrlr.SetOpacityEnabled(1);
  EXPECT_EQ(block.head.opacityOn, 1);
}

TEST_F(SetterTest, ScaleIsClampedTo10To20000PercentAndStoredAsAFactor) {
  struct Case {
    double typed, shown, stored;
  };
  const Case cases[] = {{5, 10, 0.1}, {30000, 20000, 200}, {10, 10, 0.1}, {150, 150, 1.5}};
  for (const Case& c : cases) {
    double value = c.typed;
    ctrlr.SetScale(&value);
    EXPECT_EQ(value, c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(block.scale, c.stored) << c.typed;
  }
}

TEST_F(SetterTest, FontSizeLimitsFollowTheScaleAndTheSizeIsStoredUnscaled) {
  struct Case {
    double scale, typed, shown, stored;
  };
  const Case cases[] = {
      {0.5, 0.01, 0.05, 0.1}, {0.5, 2000, 648, 1296}, {0.5, 6, 6, 12},
      {2.0, 0.1, 0.2, 0.1},   {2.0, 3000, 2592, 1296}, {2.0, 6, 6, 3},
  };
  for (const Case& c : cases) {
    block.scale = c.scale;
    double value = c.typed;
    ctrlr.SetFontSize(&value);
    EXPECT_DOUBLE_EQ(value, c.shown) << c.scale << " " << c.typed;
    EXPECT_DOUBLE_EQ(block.fontSize, c.stored) << c.scale << " " << c.typed;
  }
}

TEST_F(SetterTest, LengthsAreClampedAsShownAndStoredUnscaledTrackingUnchanged) {
  block.scale = 2;
  double height = 20;
  ctrlr.SetBarHeight(&height);
  EXPECT_EQ(height, 20);
  EXPECT_EQ(block.barHeight, 10);
  height = -3;
  ctrlr.SetBarHeight(&height);
  EXPECT_EQ(height, 0);
  height = 6000;
  ctrlr.SetBarHeight(&height);
  EXPECT_EQ(height, kMaxLengthMm);
  EXPECT_DOUBLE_EQ(block.barHeight, kMaxLengthMm / 2);

  double tracking = 12000;
  ctrlr.SetTracking(&tracking);
  EXPECT_EQ(tracking, 10000);
  EXPECT_EQ(block.tracking, 10000) << "not scaled";
}

// "nan" and "inf" typed into a field are not numbers: the stored value stays and is shown again.
TEST_F(SetterTest, ValuesThatAreNotNumbersStoreNothing) {
  block.scale = 1.5;
  block.head.opacity = 0.25;
  block.barHeight = 10;
  struct Case {
    std::int32_t (TestCtrlr::*setter)(double*);
    double shown;  // the stored value, as the field shows it
  };
  const Case cases[] = {{&TestCtrlr::SetScale, 150}, {&TestCtrlr::SetOpacity, 25},
                        {&TestCtrlr::SetBarHeight, 15}, {&TestCtrlr::SetTracking, 0}};
  for (const double bad : {kNaN, kInf, -kInf}) {
    for (const Case& c : cases) {
      double value = bad;
      (ctrlr.*c.setter)(&value);
      EXPECT_EQ(value, c.shown) << bad;
    }
  }
  EXPECT_EQ(block.scale, 1.5) << "nothing stored";
  EXPECT_EQ(block.head.opacity, 0.25);
  EXPECT_EQ(block.barHeight, 10);
  EXPECT_EQ(block.tracking, 0);
}

TEST(ClampRule, BelowTheLowerLimitTheLowerOtherwiseAtMostTheUpper) {
  EXPECT_EQ(ClampToLimits(-1, kWideToNarrowLimits), 2);
  EXPECT_EQ(ClampToLimits(2.5, kWideToNarrowLimits), 2.5);
  EXPECT_EQ(ClampToLimits(3.5, kWideToNarrowLimits), 3);
  EXPECT_EQ(ClampToLimits(-6000, kSignedLengthLimits), -kMaxLengthMm);
  EXPECT_EQ(ClampToLimits(kNaN, kLengthLimits), std::nullopt);
  EXPECT_EQ(ClampToLimits(kInf, kLengthLimits), std::nullopt);
  EXPECT_EQ(ClampOpacityPercent(kNaN), std::nullopt);
}

TEST(WidthButton, IsEnabledOnlyForAPositiveWidthAt100Percent) {
  EXPECT_TRUE(WidthButtonEnabled(37.29));
  for (const double w : {0.0, -1.0, kNaN, kInf}) EXPECT_FALSE(WidthButtonEnabled(w)) << w;
}

// The geometric bound, judged on the values as typed: an element typed in mm (through the scale, or
// the point conversion of the 2-D module fields) and a correction in 1/1000 mm with hundredths. Each
// end is exact: 0.01 inside is taken, the end itself is not.
TEST(CorrectionBound, EndsAreExactAtEveryElementTypedThroughTheScaleOrPoints) {
  for (const double mm : {0.1, 0.254, 0.33, 0.3528, 0.5, 1.0, 1.016, 7.3}) {
    const double um = mm * 1000;
    for (const double scale : {0.1, 0.303, 1.0, 1.0690909090909, 3.0303030303, 200.0}) {
      const double stored = mm / scale;  // lengths are kept unscaled
      SCOPED_TRACE(testing::Message() << mm << " mm at " << scale);
      EXPECT_TRUE(CorrectionDrawable(OneElement(stored * scale), -um + 0.01));
      EXPECT_TRUE(CorrectionDrawable(OneElement(stored * scale), um - 0.01));
      EXPECT_FALSE(CorrectionDrawable(OneElement(stored * scale), -um));
      EXPECT_FALSE(CorrectionDrawable(OneElement(stored * scale), um));
    }
    const double pt = mm * 72 / 25.4;  // a 2-D module field's mm, kept in points
    EXPECT_TRUE(CorrectionDrawable(pt * 25.4 / 72, -um + 0.01)) << mm;
    EXPECT_FALSE(CorrectionDrawable(pt / (72 / 25.4), -um)) << mm;
    EXPECT_FALSE(CorrectionDrawable(pt / (72 / 25.4), um)) << mm;
  }
  // The narrowest space bounds a widening: a 1 mm bar 0.2 mm from the next.
  EXPECT_TRUE(CorrectionDrawable({1, 1.2 - 1}, 199.99));
  EXPECT_FALSE(CorrectionDrawable({1, 1.2 - 1}, 200));
  EXPECT_TRUE(CorrectionDrawable({1, 1.2 - 1}, -999.99));
  for (const double bad : {kNaN, kInf, -kInf}) {
    EXPECT_FALSE(CorrectionDrawable(0.33, bad));
    EXPECT_FALSE(CorrectionDrawable(bad, 0));
  }
  EXPECT_FALSE(CorrectionDrawable(0, 0)) << "no element draws nothing";
}

TEST(CorrectionBound, ReadValuesInsideComeBackAsSavedOutsideTakeZeroAndAreTold) {
  struct Case {
    double read, elementMm, kept;
    bool told;
  };
  const Case cases[] = {
      {-20, 0.3528, -20, false},      {-100, 0.3528, -100, false}, {30, 0.33, 30, false},
      {-352.79, 0.3528, -352.79, false}, {-352.8, 0.3528, 0, true},  {352.8, 0.3528, 0, true},
      {-2000, 0.3528, 0, true},       {kNaN, 0.3528, 0, true},     {0, 0.3528, 0, false},
      {1500, 3, 1000, false},  // held to the field's limits, still drawable
  };
  for (const Case& c : cases) {
    ClearCorrectionDropped();
    double v = c.read;
    HoldReadCorrection(v, c.elementMm, kBarWidthCorrectionLimits);
    EXPECT_EQ(v, c.kept) << c.read;
    EXPECT_EQ(CorrectionDroppedSinceCleared(), c.told) << c.read;
  }
}

TEST(CorrectionBound, TheProofRangeEndsAreIncludedExactly) {
  constexpr CorrectionProofRange range{0.25, 0.2};
  EXPECT_TRUE(CorrectionInProofRange(0.33, -82.5, range));
  EXPECT_FALSE(CorrectionInProofRange(0.33, -82.51, range));
  EXPECT_TRUE(CorrectionInProofRange(0.33, 66, range));
  EXPECT_FALSE(CorrectionInProofRange(0.33, 66.01, range));
}

// The field names a refused preset's alert tells are the labels the panels show: each starts a
// label of some dialog (a name off by one character would send the user looking for nothing).
TEST(FieldNames, EachStartsALabelAPanelShows) {
  std::set<std::string> labels;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(QAVI_RESOURCE_DIR) / "dialogs")) {
    const nlohmann::json dialog = nlohmann::json::parse(std::ifstream(file.path()));
    for (const auto& control : dialog["controls"])
      if (control.contains("text")) labels.insert(control["text"].get<std::string>());
  }
  for (std::string_view name : kPanelFieldNames) {
    const bool shown = std::any_of(labels.begin(), labels.end(), [&](const std::string& l) { return l.starts_with(name); });
    EXPECT_TRUE(shown) << name;
  }
}

}  // namespace
