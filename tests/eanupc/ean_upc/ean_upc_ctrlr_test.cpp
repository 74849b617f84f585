// The EAN/UPC controllers on a block of their own: the setters' limits at two scales, the total
// height and the heights derived from it by size basis and bearer bars, and the code operations the
// panel calls.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "symbologies/eanupc/ean_upc/ean_upc_ctrlr.h"

namespace {

using Setter = std::int32_t (EANUPCCtrlr::*)(double*);

class EanUpcCtrlrTest : public ::testing::Test {
 protected:
  // Use refills block_ with the factory numbers of the symbology, then makes a new controller and
  // points it at block_. Each call therefore discards any edits made to the block and any earlier
  // controller.
  void Use(EanUpcSymbology s) {
    block_ = EanUpcFactoryNumbers(s);
    ctrlr_.reset(NewEanUpcCtrlr(s));
    ctrlr_->params = &block_;
  }
  void SetUp() override { Use(EanUpcSymbology::Jan13); }
  // Detaches the controller from the block before the members are destroyed. ctrlr_ is declared
  // after block_, so it is destroyed first, while block_ still exists.
  void TearDown() override {
    if (ctrlr_) ctrlr_->params = nullptr;
  }
  // The only parameter block the controller works on. Every setter reads and writes it through
  // ctrlr_->params, so the tests set its fields directly and then read them back.
  EanUpcParams block_;
  std::unique_ptr<EANUPCCtrlr> ctrlr_;
};

// Each setter takes the value as the panel shows it, clamps it to the limits, and writes the
// clamped value back through the pointer. Lengths are stored divided by the scale; the correction,
// tracking and horizontal scale are stored as shown.
TEST_F(EanUpcCtrlrTest, SettersClampTheShownValueAndStoreLengthsUnscaled) {
  struct Case {
    const char* name;
    Setter set;
    double EanUpcParams::*field;
    double lower, upper;  // as shown, at 100 %
    bool scaled;          // stored divided by the scale
  };
  constexpr double kMax = 5779.558;
  const Case cases[] = {
      {"bar height", &EANUPCCtrlr::SetBarHeight, &EanUpcParams::barHeight, 0, kMax, true},
      {"guard-bar height", &EANUPCCtrlr::SetGuardBarHeight, &EanUpcParams::guardBarHeight, 0, kMax, true},
      {"add-on bar height", &EANUPCCtrlr::SetAddOnBarHeight, &EanUpcParams::addOnBarHeight, 0, kMax, true},
      {"add-on gap", &EANUPCCtrlr::SetAddOnGap, &EanUpcParams::addOnGap, 0, kMax, true},
      {"left margin", &EANUPCCtrlr::SetLeftMargin, &EanUpcParams::leftMargin, 0, kMax, true},
      {"right margin", &EANUPCCtrlr::SetRightMargin, &EanUpcParams::rightMargin, 0, kMax, true},
      {"top margin", &EANUPCCtrlr::SetTopMargin, &EanUpcParams::topMargin, -kMax, kMax, true},
      {"bottom margin", &EANUPCCtrlr::SetBottomMargin, &EanUpcParams::bottomMargin, -kMax, kMax, true},
      {"bearer width", &EANUPCCtrlr::SetBearerWidth, &EanUpcParams::bearerWidth, 0, kMax, true},
      {"text offset", &EANUPCCtrlr::SetTextOffset, &EanUpcParams::textOffset, -kMax, kMax, true},
      {"add-on text offset", &EANUPCCtrlr::SetAddOnTextOffset, &EanUpcParams::addOnTextOffset, -kMax, kMax, true},
      {"bar width correction", &EANUPCCtrlr::SetBarWidthReduction, &EanUpcParams::barWidthCorrection, -1000, 1000,
       false},
      {"tracking", &EANUPCCtrlr::SetTracking, &EanUpcParams::tracking, -1000, 10000, false},
      {"horizontal scale", &EANUPCCtrlr::SetHorizontalScale, &EanUpcParams::horizontalScale, 2, 10000, false},
  };
  // Two scales make a stored length visibly differ from its shown value. For example, bar height
  // typed 30 stores 15 at 200 % and 60 at 50 %. The limits stay the same as shown: typed kMax+1
  // shows kMax at both scales and stores kMax/2 at 200 %.
  for (const double scale : {2.0, 0.5}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
      const double divisor = c.scaled ? scale : 1.0;
      struct Typed {
        double typed, shown;
      };
      // Beyond either limit, the limits themselves, and 30 inside them.
      const Typed typed[] = {{c.upper + 1, c.upper}, {c.upper, c.upper}, {c.lower - 1, c.lower},
                             {c.lower, c.lower},     {30, 30}};
      for (const Typed& t : typed) {
        // block_ is shared across every iteration, so the scale is set again before each call; the
        // setter reads it from the block.
        block_.scale = scale;
        double value = t.typed;
        // Clamping is not a refusal: the setter returns 0 whether or not it changed the value.
        EXPECT_EQ((ctrlr_.get()->*c.set)(&value), 0);
        EXPECT_DOUBLE_EQ(value, t.shown) << t.typed;
        EXPECT_DOUBLE_EQ(block_.*c.field, t.shown / divisor) << t.typed;
      }
    }
  }
}

// The font size is limited as stored, 0.1 to 1296, so its shown limits move with the scale. At 50
// %, typed 700 exceeds 1296×0.5 = 648, shows 648 and stores 1296. At 200 %, typed 0.1 is below
// 0.2, shows 0.2 and stores 0.1.
TEST_F(EanUpcCtrlrTest, FontSizeLimitsFollowTheScaleAndScaleItsOwn) {
  struct Case {
    double scale, typed, shown, stored;
  };
  const Case cases[] = {
      {0.5, 0.01, 0.05, 0.1}, {0.5, 700, 648, 1296}, {0.5, 10, 10, 20},
      {2.0, 0.1, 0.2, 0.1},   {2.0, 3000, 2592, 1296}, {2.0, 10, 10, 5},
  };
  for (const Case& c : cases) {
    block_.scale = c.scale;
    double value = c.typed;
    ctrlr_->SetFontSize(&value);
    EXPECT_DOUBLE_EQ(value, c.shown) << c.scale << " " << c.typed;
    EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, c.stored) << c.scale << " " << c.typed;
  }
  // SetScale takes a percentage, clamps it to 10 through 20000, and stores it as a factor. Typed
  // 25000 shows 20000 and stores 200; typed 5 shows 10 and stores 0.1.
  const std::array<std::array<double, 3>, 4> scales = {{{25000, 20000, 200}, {5, 10, 0.1}, {50, 50, 0.5}, {200, 200, 2}}};
  for (const auto& [typed, shown, factor] : scales) {
    double value = typed;
    ctrlr_->SetScale(&value);
    EXPECT_DOUBLE_EQ(value, shown);
    EXPECT_DOUBLE_EQ(block_.scale, factor);
  }
}

// SetSize moves the bar, guard and add-on heights by the same amount the total changes, and keeps
// the text offset. With basis 1 the factory total is 26.59, so typing 24.59 takes 2 off each:
// 22.85 becomes 20.85, 24.5 becomes 22.5, 21.9 becomes 19.9. Basis 0 adds the bearers, so a frame
// of 1 gives 26.59 for the same bars. At 200 % the same heights show 53.18. Basis 2 counts the
// bars alone.
TEST_F(EanUpcCtrlrTest, TotalHeightDerivesTheHeightsBySizeBasisAndBearers) {
  struct Case {
    const char* name;
    std::int16_t basis;
    EanBearerKind bearer;
    double bearerWidth, scale;
    double typed, shown;                        // total height, as shown
    double bar, guard, addOn, text, addOnText;  // stored afterwards
  };
  // Factory JAN-13 heights: top 0.33, bars 22.85, guard 24.5, add-on 21.9, bottom 3.41; texts 3.08
  // below the bars and the add-on text 22.23 above the guard bars' bottom.
  const Case cases[] = {
      {"no bearers, 2 mm lower", 1, EanBearerKind::None, 0, 1, 24.59, 24.59, 20.85, 22.5, 19.9, 3.08, -20.23},
      {"whole symbol, frame of 1", 0, EanBearerKind::Frame, 1, 1, 26.59, 26.59, 20.85, 22.5, 19.9, 3.08, -20.23},
      {"whole symbol, top and bottom bearers at 200 %", 0, EanBearerKind::TopAndBottom, 1, 2, 53.18, 53.18, 20.85,
       22.5, 19.9, 3.08, -20.23},
      {"no bearer bars: their width does not count", 0, EanBearerKind::None, 5, 1, 24.59, 24.59, 20.85, 22.5, 19.9,
       3.08, -20.23},
      {"bars only", 2, EanBearerKind::Frame, 1, 1, 20.85, 20.85, 20.85, 22.5, 19.9, 3.08, -20.23},
      {"without bearers, frame ignored, 10 mm higher", 1, EanBearerKind::Frame, 1, 1, 36.59, 36.59, 32.85, 34.5,
       31.9, 3.08, -32.23},
      {"over the limit", 2, EanBearerKind::None, 0, 1, 6000, 5779.558, 5779.558, 5781.208, 5778.608, 3.08, -5778.938},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The block is refilled for each case, so each starts from the factory heights rather than the
    // previous case's result.
    block_ = EanUpcFactoryNumbers(EanUpcSymbology::Jan13);
    block_.sizeBasis = c.basis;
    block_.bearerKind = static_cast<std::int16_t>(c.bearer);
    block_.bearerWidth = c.bearerWidth;
    block_.scale = c.scale;
    double value = c.typed;
    EXPECT_EQ(ctrlr_->SetSize(&value), 0);
    constexpr double kSingle = 5e-4;  // the change is carried in single precision
    EXPECT_NEAR(value, c.shown, kSingle);
    EXPECT_NEAR(block_.barHeight, c.bar, kSingle);
    EXPECT_NEAR(block_.guardBarHeight, c.guard, kSingle);
    EXPECT_NEAR(block_.addOnBarHeight, c.addOn, kSingle);
    EXPECT_NEAR(block_.textOffset, c.text, kSingle);
    // The add-on text above the guard bars' bottom keeps its distance from the top of the bars.
    EXPECT_NEAR(block_.addOnTextOffset, c.addOnText, kSingle);
    // ComputeSize derives the total again from the stored heights and must agree with the shown
    // value SetSize wrote back.
    EXPECT_NEAR(ctrlr_->ComputeSize(), c.shown, kSingle);
  }
  // Margins and bearers that take the whole total or more would leave the bars no length: refused,
  // every height held and the total held shown.
  struct Refused {
    const char* name;
    std::int16_t basis;
    EanBearerKind bearer;
    double bearerWidth, scale, typed;
  };
  // The factory margins are 0.33 + 3.41 = 3.74. A frame of 1 adds 2, so 5.74 leaves the bars zero
  // length and anything at or below it is refused. At 50 % with basis 1 the margins show 1.87,
  // more than the typed 1.
  for (const Refused& r : {Refused{"total below the margins", 0, EanBearerKind::Frame, 1, 1, 3},
                           Refused{"total of the margins and bearers", 0, EanBearerKind::Frame, 1, 1, 5.74},
                           Refused{"total below the margins at 50 %", 1, EanBearerKind::None, 0, 0.5, 1}}) {
    SCOPED_TRACE(r.name);
    block_ = EanUpcFactoryNumbers(EanUpcSymbology::Jan13);
    block_.sizeBasis = r.basis;
    block_.bearerKind = static_cast<std::int16_t>(r.bearer);
    block_.bearerWidth = r.bearerWidth;
    block_.scale = r.scale;
    // The total is read before SetSize, so the test can check that a refusal writes this same
    // shown total back into the typed value.
    const double held = ctrlr_->ComputeSize();
    const EanUpcParams before = block_;
    double value = r.typed;
    EXPECT_EQ(ctrlr_->SetSize(&value), kSizeLeavesNoBars);
    EXPECT_DOUBLE_EQ(value, held);
    EXPECT_EQ(block_.totalHeight, before.totalHeight);
    EXPECT_EQ(block_.barHeight, before.barHeight);
    EXPECT_EQ(block_.guardBarHeight, before.guardBarHeight);
    EXPECT_EQ(block_.addOnBarHeight, before.addOnBarHeight);
    EXPECT_EQ(block_.textOffset, before.textOffset);
  }
}

// SetCode checks the data and add-on, writes the check digit or '?', and sets addOnKind.
// ValidateCode fills empty buffers from the block and returns the same result, so a refused code
// is still stored as typed.
TEST_F(EanUpcCtrlrTest, CodeOperationsShowTheCheckedDataAndRefuseWhatCannotBeStored) {
  struct Case {
    EanUpcSymbology symbology;
    std::string data, addOn;
    std::int32_t result;       // 0 valid, 1 invalid
    std::string shown, check;  // the data buffer afterwards, the check digit
    EanAddOnKind kind;
  };
  const Case cases[] = {
      {EanUpcSymbology::Jan13, "491234567890", "", 0, "491234567890", "4", EanAddOnKind::None},
      {EanUpcSymbology::Jan13, "4912345678904", "12345", 0, "4912345678904", "4", EanAddOnKind::FiveDigits},
      // a wrong check digit typed stays as typed, refused
      {EanUpcSymbology::Jan13, "4912345678901", "12345", 1, "4912345678901", "?", EanAddOnKind::Unknown},
      {EanUpcSymbology::Jan13, "491-234567890", "12", 0, "491-234567890", "4", EanAddOnKind::TwoDigits},
      {EanUpcSymbology::Jan13, "49123456789", "", 1, "49123456789", "?", EanAddOnKind::Unknown},
      {EanUpcSymbology::Jan13, "491234567890", "123", 1, "491234567890", "?", EanAddOnKind::Unknown},
      {EanUpcSymbology::Jan8, "49123494", "", 0, "49123494", "4", EanAddOnKind::None},
      {EanUpcSymbology::Jan8, "49123495", "", 1, "49123495", "?", EanAddOnKind::Unknown},
      {EanUpcSymbology::Jan8, "4912349", "", 0, "4912349", "4", EanAddOnKind::None},
      {EanUpcSymbology::UpcA, "01234567890", "", 0, "01234567890", "5", EanAddOnKind::None},
      {EanUpcSymbology::UpcE, "0783491", "", 0, "0783491", "1", EanAddOnKind::None},
      {EanUpcSymbology::UpcE, "0783495", "", 1, "0783495", "?", EanAddOnKind::Unknown},
      {EanUpcSymbology::UpcE, "078349", "", 0, "078349", "1", EanAddOnKind::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data + "+" + c.addOn);
    Use(c.symbology);
    std::array<char, kEanCodeBufferBytes> data{};
    std::memcpy(data.data(), c.data.data(), c.data.size());
    // The check buffer starts as 'x', so the test sees that SetCode overwrites it even on a
    // refusal.
    char check[2] = {'x', 0};
    EXPECT_EQ(ctrlr_->SetCode(data, c.addOn, check), c.result);
    EXPECT_EQ(std::string(data.data()), c.shown);
    EXPECT_EQ(std::string(check), c.check);
    EXPECT_EQ(block_.addOnKind, static_cast<std::int16_t>(c.kind));
    // The stored code comes back as the panel shows it.
    std::array<char, kEanCodeBufferBytes> shownData{}, shownAddOn{};
    char again[2] = {};
    EXPECT_EQ(ctrlr_->ValidateCode(shownData, shownAddOn, again), c.result);
    EXPECT_EQ(std::string(shownData.data()), c.shown);
    EXPECT_EQ(std::string(shownAddOn.data()), c.addOn);
    EXPECT_EQ(std::string(again), c.check);
  }
  // Typed data with no room for its check digit is refused whole: the block holds no code, never
  // the one it held before.
  Use(EanUpcSymbology::Jan13);
  // 255 digits fill the data field, leaving no byte for an appended check digit; the rest of the
  // array stays zero.
  std::array<char, kEanCodeBufferBytes> longData{};
  std::memset(longData.data(), '1', 255);
  char check[2] = {};
  EXPECT_EQ(ctrlr_->SetCode(longData, "", check), 1);
  EXPECT_EQ(std::string(check), "?");
  EXPECT_EQ(block_.dataText(), "");
  EXPECT_EQ(block_.addOnKind, static_cast<std::int16_t>(EanAddOnKind::Unknown));
}

TEST_F(EanUpcCtrlrTest, WidthAndStandardTextSizeFollowTheSymbologyAndScale) {
  struct Case {
    EanUpcSymbology symbology;
    double widthAt100;  // factory margins, no add-on, no bearers
  };
  const Case cases[] = {{EanUpcSymbology::Jan13, 37.29},
                        {EanUpcSymbology::Jan8, 26.73},
                        {EanUpcSymbology::UpcA, 37.29},
                        {EanUpcSymbology::UpcE, 22.11}};
  for (const Case& c : cases) {
    Use(c.symbology);
    block_.scale = 0.5;
    double at100 = 0, scaled = 0;
    ctrlr_->GetSymbolWidth(&at100, &scaled);
    EXPECT_NEAR(at100, c.widthAt100, 1e-9);
    EXPECT_NEAR(scaled, c.widthAt100 / 2, 1e-9);
    // A font size other than the standard one is set first, so the reset has to change it.
    block_.textStyle.fontSize = 30;
    const double shown = ctrlr_->ResetTextSize();
    EXPECT_DOUBLE_EQ(block_.textStyle.fontSize, 10.83);
    EXPECT_DOUBLE_EQ(shown, block_.textStyle.fontSize / 2);
  }
}

}  // namespace
