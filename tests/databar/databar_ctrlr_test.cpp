// The DataBar controllers on a record of their own: the clamp table over RSSLimitsMin / RSSLimitsMax,
// the size table by family and version (with the component's rows and the Expanded symbol
// characters of the last check), the derived height held at 0, and the code operations.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/databar_ctrlr.h"
#include "symbologies/databar/databar_params_ops.h"
#include "tests/databar/databar_work_record.h"

namespace databar_ctrlr_testing {

class DataBarCtrlrTest : public databar_testing::ExpandedWorkRecord {
 protected:
  template <class C>
  C& Use(RssFamily f, std::int16_t version) {
    block_ = RssFactoryNumbers(f);
    block_.version = version;
    auto c = std::make_unique<C>();
    c->params = &block_;
    C& ref = *c;
    ctrlr_ = std::move(c);
    return ref;
  }
  void TearDown() override {
    if (ctrlr_) ctrlr_->params = nullptr;
    databar_testing::ExpandedWorkRecord::TearDown();
  }
  Params_RSS block_{};
  std::unique_ptr<RSSCtrlr> ctrlr_;
};

TEST_F(DataBarCtrlrTest, SettersClampToTheDataBarLimits) {
  // Scale 5 % is stored as 0.10, 25000 % as 200.0.
  RSSCtrlr& c = Use<RSS14Ctrlr>(RssFamily::k14, 0);
  for (auto [typed, stored] : {std::pair{5.0, 0.10}, std::pair{25000.0, 200.0}}) {
    double v = typed;
    c.SetScale(&v);
    EXPECT_DOUBLE_EQ(block_.scale, stored);
    EXPECT_DOUBLE_EQ(v, stored * 100);
  }
  // At 200 % a font size of 3000 pt shows 2592 and is stored as 1296.
  double scale = 200;
  c.SetScale(&scale);
  double size = 3000;
  c.SetFontSize(&size);
  EXPECT_DOUBLE_EQ(size, 2592);
  EXPECT_DOUBLE_EQ(block_.linearStyle.fontSize, 1296);
  EXPECT_DOUBLE_EQ(c.ResetTextSize(), 5.6 * 2);
  // A right margin of 6000 mm gives 5779.558 in all three families.
  for (RssFamily f : {RssFamily::k14, RssFamily::kExpanded, RssFamily::kLimited}) {
    RSSCtrlr& any = f == RssFamily::k14         ? static_cast<RSSCtrlr&>(Use<RSS14Ctrlr>(f, 0))
                    : f == RssFamily::kExpanded ? static_cast<RSSCtrlr&>(Use<RSSExpandedCtrlr>(f, 0))
                                                : static_cast<RSSCtrlr&>(Use<RSSLimitedCtrlr>(f, 0));
    double margin = 6000;
    any.SetRightMargin(&margin);
    EXPECT_DOUBLE_EQ(margin, 5779.558);
    EXPECT_DOUBLE_EQ(block_.rightMargin, 5779.558);
  }
  // The rest of the table at scale 50 %: shown values clamped, lengths stored / 0.5.
  struct Case {
    std::int32_t (RSSCtrlr::*set)(double*);
    double Params_RSS::*field;
    double typed, shown, stored;
  };
  RSSCtrlr& l = Use<RSSLimitedCtrlr>(RssFamily::kLimited, 2);
  double half = 50;
  l.SetScale(&half);
  const Case cases[] = {
      {&RSSCtrlr::SetModuleWidth, &Params_RSS::moduleWidth, 0.01, 0.1, 0.2},
      {&RSSCtrlr::SetRowHeight2D, &Params_RSS::rowHeight2D, -1, 0, 0},
      {&RSSCtrlr::SetSeparatorHeight, &Params_RSS::limitedSeparatorHeight, 1, 1, 2},
      {&RSSCtrlr::SetTopMargin, &Params_RSS::topMargin, -9000, -5779.558, -11559.116},
      {&RSSCtrlr::SetBarWidthReduction, &Params_RSS::barWidthReduction, -2000, -1000, -1000},
      {&RSSCtrlr::SetTracking, &Params_RSS::linearTracking, 20000, 10000, 10000},
      {&RSSCtrlr::SetHorizontalScale, &Params_RSS::linearRatio, 1, 2, 2},
  };
  for (const Case& k : cases) {
    double v = k.typed;
    (l.*k.set)(&v);
    EXPECT_DOUBLE_EQ(v, k.shown) << k.typed;
    EXPECT_DOUBLE_EQ(block_.*k.field, k.stored) << k.typed;
  }
}

TEST_F(DataBarCtrlrTest, SizesByFamilyAndVersion) {
  // DataBar-14 Stacked, basis 0, margins 1 mm, separator 0.254: a total of 5.254 gives a stacked
  // row height of 1.25, and ComputeSize gives 5.254 back.
  RSSCtrlr& s = Use<RSS14Ctrlr>(RssFamily::k14, 2);
  block_.topMargin = block_.bottomMargin = 1;
  double total = 5.254;
  s.SetSize(&total);
  EXPECT_NEAR(block_.stackedRowHeight, 1.25, 1e-12);
  EXPECT_NEAR(s.ComputeSize(), 5.254, 1e-12);
  double shown = 0;
  s.GetBarHeight(&shown);
  EXPECT_NEAR(shown, 1.25, 1e-12);

  // Expanded Stacked with 10 symbol characters at 4 per row (3 rows), basis 1, total 10.
  RSSCtrlr& e = Use<RSSExpandedCtrlr>(RssFamily::kExpanded, 1);
  block_.sizeBasis = 1;
  globals_->expanded.symbolCharacters = 10;
  total = 10;
  e.SetSize(&total);
  EXPECT_NEAR(block_.barHeight, (10 - 3 * 0.254 * 2) / 3, 1e-12);
  EXPECT_NEAR(e.ComputeSize(), 10, 1e-12);
  // Before any check (0 characters) the symbol counts as one row; segments per row are never below 2.
  globals_->expanded.symbolCharacters = 0;
  block_.segmentsPerRow = 0;
  total = 6;
  e.SetSize(&total);
  EXPECT_NEAR(block_.barHeight, 6, 1e-12);

  // A composite version adds R x 2-D row height + separator (Limited's own separator for Limited).
  globals_->composite.rows = 5;
  RSSCtrlr& l = Use<RSSLimitedCtrlr>(RssFamily::kLimited, 4);
  block_.limitedSeparatorHeight = 0.3;
  block_.separatorHeight = 99;
  EXPECT_NEAR(l.ComputeSize(), 2.54 + 5 * 0.508 + 0.3, 1e-12);
  RSSCtrlr& c = Use<RSS14Ctrlr>(RssFamily::k14, 8);
  EXPECT_NEAR(c.ComputeSize(), 2 * 8.382 + 3 * 0.254 + 5 * 0.508 + 0.254, 1e-12);

  // A total no larger than the margins would leave the bars no length: refused, the heights held
  // and the total held shown.
  RSSCtrlr& o = Use<RSS14Ctrlr>(RssFamily::k14, 0);
  block_.topMargin = block_.bottomMargin = 2;
  const double bars = block_.barHeight;
  const double held = o.ComputeSize();
  for (double typed : {3.0, 4.0}) {
    total = typed;
    EXPECT_EQ(o.SetSize(&total), kSizeLeavesNoBars);
    EXPECT_EQ(block_.barHeight, bars);
    EXPECT_NEAR(total, held, 1e-12);
    EXPECT_NEAR(block_.totalHeight, held, 1e-12);
  }
}

TEST_F(DataBarCtrlrTest, TheBarHeightFollowsTheDataBar14Version) {
  struct Case {
    std::int16_t version;
    double Params_RSS::*field;  // null: nothing stored
  };
  const Case cases[] = {{0, &Params_RSS::barHeight},         {1, &Params_RSS::truncatedHeight},
                        {7, &Params_RSS::stackedRowHeight},  {4, nullptr},
                        {11, &Params_RSS::truncatedHeight},  {13, &Params_RSS::barHeight}};
  for (const Case& k : cases) {
    RSSCtrlr& c = Use<RSS14Ctrlr>(RssFamily::k14, k.version);
    const Params_RSS before = block_;
    double v = 7;
    c.SetBarHeight(&v);
    for (auto f : {&Params_RSS::barHeight, &Params_RSS::truncatedHeight, &Params_RSS::stackedRowHeight})
      EXPECT_EQ(block_.*f, f == k.field ? 7 : before.*f) << k.version;
  }
}

TEST_F(DataBarCtrlrTest, CodeOperations) {
  RSSCtrlr& c = Use<RSS14Ctrlr>(RssFamily::k14, 0);
  std::string check;
  std::string linear = "(01)0490123456789";
  EXPECT_EQ(c.SetCode(linear, check, "", "", 0), 0);
  EXPECT_EQ(linear, "(01)0490123456789") << "13 digits come back as given";
  EXPECT_EQ(std::string(block_.linearText()), "(01)04901234567894") << "the record holds the completed data";
  linear = "(01)04901234567890";
  EXPECT_EQ(c.SetCode(linear, check, "", "", 0), 1);
  EXPECT_EQ(linear, "(01)04901234567890") << "a wrong check digit is refused, never corrected";
  EXPECT_EQ(check, "?");

  // A refused check: 1, "?" as the width, the data left as typed.
  RSSCtrlr& l = Use<RSSLimitedCtrlr>(RssFamily::kLimited, 0);
  linear = "(01)2490123456789";
  EXPECT_EQ(l.SetCode(linear, check, "", "", 0), 1);
  EXPECT_EQ(check, "?");
  std::array<char, 128> width{};
  l.FormatSymbolWidth(width);
  EXPECT_STREQ(width.data(), "?");

  // ValidateCode takes the last valid version for -1.
  RSSCtrlr& e = Use<RSSExpandedCtrlr>(RssFamily::kExpanded, -1);
  block_.lastValidVersion = 4;
  RssPanelData out;
  EXPECT_EQ(e.ValidateCode(out), 0);
  EXPECT_EQ(block_.version, 4);
  EXPECT_EQ(out.composite, "(90)12BCQ41");
  EXPECT_EQ(globals_->composite.kind, kCompositeCcA);
}

}  // namespace databar_ctrlr_testing
