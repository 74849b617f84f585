// The Japan Post and POSTNET controllers on a block of their own: the setters' limits and unscaled
// storage, the POSTNET ratio kept unscaled, the data step and the symbol size.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <string>

#include "plugin/globals.h"
#include "symbologies/linear/postal/post_ctrlr.h"
#include "symbologies/linear/postal/post_params_ops.h"

namespace {

// SetUp points the global gQaviGlobals at a fresh QaviGlobals owned by the fixture, and TearDown
// nulls that pointer before the fixture's unique_ptr frees the object, so no test sees another
// test's globals or a dangling pointer.
class PostCtrlrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals_ = std::make_unique<QaviGlobals>();
    gQaviGlobals = globals_.get();
  }
  void TearDown() override { gQaviGlobals = nullptr; }
  // A controller of the panel on `block`, holding the panel's factory values.
  std::unique_ptr<POSTCtrlr> On(PostPanel panel, PostParams& block) {
    block = PostFactoryNumbers(panel);
    // Only kJapanPost gets the base POSTCtrlr; every other panel gets a PostNetCtrlr, returned
    // through the same unique_ptr<POSTCtrlr>.
    auto ctrlr = panel == PostPanel::kJapanPost ? std::make_unique<POSTCtrlr>() : std::make_unique<PostNetCtrlr>();
    // The controller keeps a raw pointer to the caller's block, so the block must outlive it; the
    // tests read the block afterwards to see what a setter stored.
    ctrlr->params = &block;
    return ctrlr;
  }
  std::unique_ptr<QaviGlobals> globals_;
};

TEST_F(PostCtrlrTest, SettersClampShowAndStoreUnscaled) {
  using Setter = std::int32_t (POSTCtrlr::*)(double*);
  constexpr PostPanel J = PostPanel::kJapanPost;
  constexpr PostPanel N = PostPanel::kPostNet;
  struct Case {
    const char* name;
    PostPanel panel;
    Setter set;
    double typed;
    double shown;
    double PostParams::*field;
    double stored;
  };
  // At a scale of 200 %: lengths, text positions and font sizes are stored halved, the others as shown.
  const Case cases[] = {
      {"bar width above the largest", J, &POSTCtrlr::SetBarWidth, 6000, 5779.558, &PostParams::barWidth, 2889.779},
      {"negative bar width", N, &POSTCtrlr::SetBarWidth, -1, 0, &PostParams::barWidth, 0},
      {"pitch", J, &POSTCtrlr::SetPitchOrRatio, 2.4, 2.4, &PostParams::barPitch, 1.2},
      {"space ratio, not scaled", N, &POSTCtrlr::SetPitchOrRatio, 1.5, 1.5, &PostParams::barPitch, 1.5},
      {"space ratio above the largest", N, &POSTCtrlr::SetPitchOrRatio, 6000, 5779.558, &PostParams::barPitch,
       5779.558},
      {"long bar", J, &POSTCtrlr::SetLongBarHeight, 8, 8, &PostParams::longBarHeight, 4},
      {"half bar", N, &POSTCtrlr::SetTimingBarHeight, -2, 0, &PostParams::timingBarHeight, 0},
      {"left margin", J, &POSTCtrlr::SetLeftMargin, 4, 4, &PostParams::leftMargin, 2},
      {"top margin, never negative", N, &POSTCtrlr::SetTopMargin, -3, 0, &PostParams::topMargin, 0},
      {"bottom margin", J, &POSTCtrlr::SetBottomMargin, 6000, 5779.558, &PostParams::bottomMargin, 2889.779},
      {"right margin", N, &POSTCtrlr::SetRightMargin, 1, 1, &PostParams::rightMargin, 0.5},
      {"text x", J, &POSTCtrlr::SetTextX, -20000, -16383, &PostParams::textX, -8191.5},
      {"text y", N, &POSTCtrlr::SetTextY, 30, 30, &PostParams::textY, 15},
      {"correction", J, &POSTCtrlr::SetBarWidthReduction, -2000, -1000, &PostParams::barWidthCorrection, -1000},
      {"tracking", N, &POSTCtrlr::SetTracking, 20000, 10000, &PostParams::tracking, 10000},
      {"horizontal scale", J, &POSTCtrlr::SetHorizontalScale, 1, 2, &PostParams::horizontalScale, 2},
  };
  // Every case gets its own block and controller, so no clamped value leaks into the next case.
  for (const Case& c : cases) {
    PostParams block;
    auto ctrlr = On(c.panel, block);
    // The scale is set after On, because On overwrites the whole block with the factory values.
    block.scale = 2;
    double value = c.typed;
    // The setter returns 0 and writes the clamped, shown value back through the pointer it was
    // given.
    EXPECT_EQ(((*ctrlr).*c.set)(&value), 0) << c.name;
    EXPECT_DOUBLE_EQ(value, c.shown) << c.name;
    EXPECT_DOUBLE_EQ(block.*c.field, c.stored) << c.name;
  }
  PostParams block;
  auto ctrlr = On(PostPanel::kJapanPost, block);
  block.scale = 2;
  // A font size of 0.01 is raised to the 0.1 pt floor times the scale of 2, so 0.2 is shown and
  // 0.2 / 2 = 0.1 is stored.
  double size = 0.01;
  ctrlr->SetFontSize(&size);
  EXPECT_DOUBLE_EQ(size, 0.2) << "raised to 0.1 pt times the scale";
  EXPECT_DOUBLE_EQ(block.textStyle.fontSize, 0.1);
  // SetScale takes a percentage: 25000 is cut to 20000 and 5 is raised to 10, and the block keeps
  // the percentage divided by 100.
  for (const auto& [typed, percent] : {std::pair{25000.0, 20000.0}, std::pair{5.0, 10.0}}) {
    double value = typed;
    ctrlr->SetScale(&value);
    EXPECT_EQ(value, percent);
    EXPECT_DOUBLE_EQ(block.scale, percent / 100);
  }
}

TEST_F(PostCtrlrTest, DataStepChecksAndMeasures) {
  struct Case {
    PostPanel panel;
    std::string data;
    int result;
    std::string check;  // empty: not compared
  };
  const Case cases[] = {
      {PostPanel::kJapanPost, "1008799", 0, ""},
      {PostPanel::kJapanPost, "100-8799abc", 1, "?"},
      {PostPanel::kPostNet, "12345", 0, "5"},
      {PostPanel::kPostNet, "1234567", 1, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    PostParams block;
    auto ctrlr = On(c.panel, block);
    std::string data = c.data, check;
    // SetCodeData returns 0 when it accepts the data and 1 when it refuses it; the next line shows
    // that the data text is stored either way, and "?" is the check text of a refusal.
    EXPECT_EQ(ctrlr->SetCodeData(data, check), c.result);
    EXPECT_EQ(block.dataText(), c.data);
    if (!c.check.empty()) {
      EXPECT_EQ(check, c.check);
    }
    // Both sizes start at -1, so an unwritten output also fails the positivity checks.
    double width = -1, height = -1;
    // SymbolSize reports success, and positive sizes, only when the data step accepted the data.
    EXPECT_EQ(ctrlr->SymbolSize(&width, &height), c.result == 0);
    EXPECT_EQ(width > 0, c.result == 0);
    EXPECT_EQ(height > 0, c.result == 0);
  }
  // The data is cut to 255 bytes at a character boundary.
  PostParams block;
  auto ctrlr = On(PostPanel::kJapanPost, block);
  // The 254 digits plus one three-byte UTF-8 character make 257 bytes; a cut at 255 would split
  // that character, so the whole character is dropped and 254 bytes remain.
  std::string data = std::string(254, '1') + "\xE3\x81\x82", check;
  ctrlr->SetCodeData(data, check);
  EXPECT_EQ(data, std::string(254, '1'));
}

// The size at a scale of 300 % must be three times the size at the factory scale, to within 1e-3.
TEST_F(PostCtrlrTest, SizeFollowsTheScaleWithFourDecimals) {
  PostParams block;
  auto ctrlr = On(PostPanel::kJapanPost, block);
  std::string data = "1008799", check;
  ASSERT_EQ(ctrlr->SetCodeData(data, check), 0);
  double w1 = 0, h1 = 0, w3 = 0, h3 = 0;
  ASSERT_TRUE(ctrlr->SymbolSize(&w1, &h1));
  double percent = 300;
  ctrlr->SetScale(&percent);
  ASSERT_TRUE(ctrlr->SymbolSize(&w3, &h3));
  EXPECT_NEAR(w3, 3 * w1, 1e-3);
  EXPECT_NEAR(h3, 3 * h1, 1e-3);
  // Multiplying by 1e4 and comparing with its rounded value checks that the width carries no more
  // than four decimals.
  EXPECT_DOUBLE_EQ(w3 * 1e4, std::round(w3 * 1e4));
}

}  // namespace
