// The book code controller: its setters' limits, the code texts it prepares for the panel, the
// numbers of tags and presets held to the same limits, and a symbol located by a text frame
// regenerated where it stood.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "barcode/text_utils.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/book/book_art.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_ctrlr.h"
#include "symbologies/eanupc/book/book_presets.h"
#include "symbologies/eanupc/book/book_tags.h"
#include "platform/suites/art.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

// Each case starts from a freshly built record, so a value one case clamps and stores cannot carry
// over into the next case.
BookParams Factory() {
  BookParams p;
  SetBookFactoryNumbers(p);
  return p;
}

// The setter takes a pointer to the value typed in the panel and may rewrite it; scale is set on
// the record before the call. For example, bar height at scale 2 is typed and shown as 22 but
// stored as 11, the shown value divided by the scale.
struct SetterCase {
  const char* name;
  std::int32_t (BOOKCtrlr::*setter)(double*);
  double scale;    // factor
  double typed;
  double shown;    // written back
  double BookParams::*field;
  double stored;
};

// Scale is typed in percent and stored as a factor: 25000 is held to 20000 and stored as 200. The
// right margin at scale 0.5 stores 3 / 0.5 = 6. The width correction at scale 2 stores -1000, the
// shown value itself, not a scaled one. A NaN leaves the field at 11 and writes that value back to
// the panel.
const SetterCase kSetters[] = {
    {"scale above 20000 %", &BOOKCtrlr::SetScale, 1, 25000, 20000, &BookParams::scale, 200},
    {"scale below 10 %", &BOOKCtrlr::SetScale, 1, 5, 10, &BookParams::scale, 0.1},
    {"bar height at 200 %", &BOOKCtrlr::SetBarHeight, 2, 22, 22, &BookParams::barHeight, 11},
    {"bar height too long", &BOOKCtrlr::SetBarHeight, 1, 6000, 5779.558, &BookParams::barHeight, 5779.558},
    {"row gap negative", &BOOKCtrlr::SetAddOnGap, 1, -1, 0, &BookParams::rowGap, 0},
    {"left margin negative", &BOOKCtrlr::SetLeftMargin, 1, -1, 0, &BookParams::leftMargin, 0},
    {"top margin negative", &BOOKCtrlr::SetTopMargin, 1, -4, 0, &BookParams::topMargin, 0},
    {"bottom margin negative", &BOOKCtrlr::SetBottomMargin, 1, -4, 0, &BookParams::bottomMargin, 0},
    {"right margin at 50 %", &BOOKCtrlr::SetRightMargin, 0.5, 3, 3, &BookParams::rightMargin, 6},
    {"digit offset may be negative", &BOOKCtrlr::SetTextOffset, 1, -2, -2, &BookParams::textOffset, -2},
    {"width correction -1500", &BOOKCtrlr::SetBarWidthReduction, 2, -1500, -1000, &BookParams::barWidthCorrection,
     -1000},
    {"tracking above 10000", &BOOKCtrlr::SetTracking, 1, 12000, 10000, &BookParams::tracking, 10000},
    {"horizontal scale below 2", &BOOKCtrlr::SetHorizontalScale, 1, 1, 2, &BookParams::horizontalScale, 2},
    {"not a number keeps the field", &BOOKCtrlr::SetBarHeight, 1, std::numeric_limits<double>::quiet_NaN(), 11,
     &BookParams::barHeight, 11},
};

TEST(BookCtrlr, SettersHoldValuesToTheBookLimits) {
  for (const SetterCase& c : kSetters) {
    SCOPED_TRACE(c.name);
    BookParams p = Factory();
    p.scale = c.scale;
    BOOKCtrlr ctrlr;
    ctrlr.params = &p;
    double value = c.typed;
    // The setters return 0 even when they clamp the value, so only the rewritten value shows that
    // a limit applied.
    EXPECT_EQ((ctrlr.*c.setter)(&value), 0);
    EXPECT_NEAR(value, c.shown, 1e-9);
    EXPECT_NEAR(p.*c.field, c.stored, 1e-9);
    // The controller is detached before p leaves scope, so it holds no pointer to a dead record.
    ctrlr.params = nullptr;
  }
}

// At scale 2 the limits apply to the stored size, and the shown size is twice it. A typed 0.1 is
// stored at the 0.1 minimum and shown as 0.2. A typed 3000 is stored at 1296 and shown as 2592.
TEST(BookCtrlr, DigitFontSizeIsScaledAndReset) {
  BookParams p = Factory();
  p.scale = 2;
  BOOKCtrlr ctrlr;
  ctrlr.params = &p;
  for (auto [typed, shown, stored] : {std::tuple{0.1, 0.2, 0.1}, {0.2, 0.2, 0.1}, {2592.0, 2592.0, 1296.0},
                                      {3000.0, 2592.0, 1296.0}, {26.0, 26.0, 13.0}}) {
    double value = typed;
    ctrlr.SetFontSize(&value);
    EXPECT_NEAR(value, shown, 1e-9) << typed;
    EXPECT_NEAR(p.textStyle.fontSize, stored, 1e-9) << typed;
  }
  // The reset returns the shown size, 21.66, while the field holds 21.66 / 2 = 10.83.
  EXPECT_NEAR(ctrlr.ResetTextSize(), 21.66, 1e-9);
  EXPECT_NEAR(p.textStyle.fontSize, 10.83, 1e-9);
  EXPECT_EQ(ctrlr.SelectFont(-1), p.textStyle.fontIndex) << "a negative index stores nothing";
  const std::int16_t before = p.textStyle.fontIndex;
  // SelectFont returns the index it replaces and stores the new one; a negative index leaves the
  // current index in place.
  EXPECT_EQ(ctrlr.SelectFont(7), before);
  EXPECT_EQ(p.textStyle.fontIndex, 7);
  ctrlr.params = nullptr;
}

TEST(BookCtrlr, CodeTextsStoreTheYenSignAndRecomputePrices) {
  // PrepareCodeTexts writes the encoded digits into gQaviGlobals, so a zeroed instance is
  // installed for the duration of the test.
  QaviGlobals globals{};
  gQaviGlobals = &globals;
  BookParams p = Factory();
  // The escaped backslash is stored back into the record as the yen sign.
  SetBookField(p.priceCode, "C2000 \\1750E");
  // With a tax rate of 8, the tax-included price is 1750 × 1.08 = 1890, shown below with a
  // thousands separator.
  p.taxRate = 8;
  BOOKCtrlr ctrlr;
  ctrlr.params = &p;
  BookCodeTexts t = ctrlr.PrepareCodeTexts();
  EXPECT_EQ(BookFieldText(p.priceCode), "C2000 ¥1750E");
  EXPECT_EQ(t.priceCode, "C2000 ¥1750E");
  EXPECT_EQ(BookTextOf(p.basePriceText), "1,750");
  EXPECT_EQ(BookTextOf(p.taxIncludedPriceText), "1,890");
  EXPECT_EQ(t.isbn, "4-77777-123");
  EXPECT_EQ(t.check, '3');
  EXPECT_EQ(t.upperPrefix, "978");
  EXPECT_EQ(t.lowerPrefix, "192");
  EXPECT_EQ(t.upperDigits, "4777771233");
  EXPECT_EQ(t.lowerDigits, "2000017507");
  EXPECT_TRUE(t.valid);
  // The encoded data is a length-prefixed string holding the upper 13 digits followed by the lower
  // 13 digits.
  EXPECT_EQ(PascalView(globals.encodedData.data()), "97847777712331922000017507");

  // A classification of only three digits fails the lower row; the upper row's digits are still
  // kept.
  SetBookField(p.priceCode, "C200 ¥1750E");  // a failed lower row makes the whole symbol invalid
  t = ctrlr.PrepareCodeTexts();
  EXPECT_FALSE(t.valid);
  EXPECT_EQ(t.lowerDigits, "?");
  EXPECT_EQ(t.upperDigits, "4777771233");
  // A length byte of 0 means the encoded data was emptied.
  EXPECT_EQ(globals.encodedData[0], 0);
  ctrlr.params = nullptr;
  // The global is cleared before the stack object it points at goes away.
  gQaviGlobals = nullptr;
}

// Numbers of a preset record beyond what the panel accepts, and what they read as.
struct ClampCase {
  // The value is the text after the tab, written the way a preset record holds it, including "nan"
  // and "inf".
  const char* line;  // key TAB value
  double BookParams::*field;
  double read;
};

// The limits match the setters: scale at most 200 (20000 %), lengths within ±5779.558, tracking at
// most 10000, tax rate between 0 and 100. A non-finite value reads as 1 for scale and 11 for bar
// height.
const ClampCase kClamps[] = {
    {"C\t500.000000", &BookParams::scale, 200},
    {"C\tnan", &BookParams::scale, 1},
    {"G\t-3.000000", &BookParams::barHeight, 0},
    {"G\tinf", &BookParams::barHeight, 11},
    {"J\t-2.000000", &BookParams::topMargin, 0},
    {"K\t9999.000000", &BookParams::bottomMargin, 5779.558},
    {"L\t-1.000000", &BookParams::rowGap, 0},
    {"F\t-1500.000000", &BookParams::barWidthCorrection, 0},  // leaves the module or the space beside it no width: none
    {"Z\t-9000.000000", &BookParams::textOffset, -5779.558},
    {"Q\t1.000000", &BookParams::isbnLineSpacing, 2},
    {"a\t20000.000000", &BookParams::tracking, 10000},
    {"b\t0.000000", &BookParams::horizontalScale, 2},
    {"a5\t150.000000", &BookParams::taxRate, 100},
    {"a5\t-1.000000", &BookParams::taxRate, 0},
    {"a8\t0.000000", &BookParams::priceLineSpacing, 2},
    {"M0\t2.000000", &BookParams::opacity, 1},
    {"r\t99999.000000", &BookParams::priceTextX, 16383},
};

TEST(BookNumbersRead, PresetValuesAreHeldToThePanelLimits) {
  for (const ClampCase& c : kClamps) {
    SCOPED_TRACE(c.line);
    BookParams p = Factory();
    // Each record is a "$" name line, then n and a1 lines, then the case's line, every line ending
    // in CRLF.
    const std::string record = std::string("$\tLimits\r\nn\t1\r\na1\t1\r\n") + c.line + "\r\n";
    ReadBookPreset(record, p, 0);
    EXPECT_NEAR(p.*c.field, c.read, 1e-9);
  }
  // Font sizes and lengths at a scale: the scaled value is what is limited.
  BookParams p = Factory();
  // Scale 2 is read before the lengths, so G 5000 is held to 5779.558 / 2. X 0 is raised to 0.1, N
  // 2000 becomes 2592 / 2 = 1296, and q nan reads 13.
  ReadBookPreset("$\tSizes\r\nC\t2.000000\r\nG\t5000.000000\r\nX\t0.000000\r\nN\t2000.000000\r\nn\t1\r\n"
                 "q\tnan\r\n",
                 p, 0);
  EXPECT_NEAR(p.barHeight, 5779.558 / 2, 1e-9);
  EXPECT_NEAR(p.textStyle.fontSize, 0.1, 1e-12);
  EXPECT_NEAR(p.isbnTextStyle.fontSize, 1296, 1e-12);
  EXPECT_NEAR(p.priceTextStyle.fontSize, 13, 1e-12);
}

class BookArtTest : public art_builder_test::ArtBuilderTest {};

// The tags are first written from factory values, then three of them are overwritten. C 0.01 reads
// as the 0.1 scale minimum, T 99999 reads as the 10000 tracking limit, and "_5.000000" reads as a
// tax rate of 0.
TEST_F(BookArtTest, TagValuesAreHeldToThePanelLimits) {
  AIArtHandle group = NewArt(kGroupArt);
  BookParams written = Factory();
  ASSERT_EQ(WriteBookArtTags(group, &written), kNoErr);
  Tag(group, "C", "0.010000");   // 1 %
  Tag(group, "T", "99999.000000");
  Tag(group, "a5", "_5.000000");
  BookParams p = Factory();
  ASSERT_EQ(ReadBookArtTags(group, p), kNoErr);
  EXPECT_NEAR(p.scale, 0.1, 1e-12);
  EXPECT_NEAR(p.isbnTracking, 10000, 1e-9);
  EXPECT_NEAR(p.taxRate, 0, 1e-12);
}

// With both symbols and the price text off, the symbol is text only; the test then makes it look
// like an older symbol whose locator is a text frame rather than a background.
TEST_F(BookArtTest, TextOnlySymbolLocatedByItsFrameIsRegeneratedWhereItStood) {
  BookParams p;
  SetBookFactoryValues(p);
  p.isbnSymbolOn = 0;
  p.priceSymbolOn = 0;
  p.priceTextOn = 0;
  p.scale = 2;
  char check[2] = {};
  ASSERT_EQ(CheckBookParams(p, check), 1);
  ASSERT_EQ(CreateBookArt(p, nullptr), kNoErr);
  host::doc::Art* group = NewGroup();
  ASSERT_NE(group, nullptr);
  // As older symbols have it: no background, the first text frame is the locator.
  for (host::doc::Art* loc : Tagged("Loc")) doc().Dispose(*loc);
  host::doc::Art* frame = nullptr;
  // The loop keeps the last text frame in document order.
  for (host::doc::Art* a : doc().AllArt())
    if (a->type == kTextFrameArt) frame = a;
  ASSERT_NE(frame, nullptr);
  Tag(HandleOf(frame), kBarcodeTagKey, std::string(kBarcodeTagLocator));
  // The group is turned 30 degrees about (40, -25), so regeneration has to keep a non-trivial
  // matrix.
  const AIRealMatrix turn = art_builder_test::Rotation(30, {40, -25});
  ASSERT_EQ(HostSuite<AIArtSuite>()->TransformArt(HandleOf(group), turn, 1, kTransformObjects), kNoErr);
  const AIRealMatrix before = frame->EditDetail().matrix;

  // Naming the group as the one being replaced makes CreateBookArt remove it when it draws the new
  // symbol.
  globals().replacedGroup = HandleOf(group);
  ASSERT_EQ(CreateBookArt(p, HandleOf(frame)), kNoErr);
  const auto frames = Tagged("Loc");
  ASSERT_EQ(frames.size(), 1u) << "the old symbol is gone, the new one located by its background";
  const host::doc::Art* made = nullptr;
  for (const host::doc::Art* a : doc().AllArt())
    if (a->type == kTextFrameArt) made = a;
  ASSERT_NE(made, nullptr);
  // All six matrix entries must match the frame's matrix from before regeneration.
  for (auto [x, y] : {std::pair{made->Detail().matrix.a, before.a}, {made->Detail().matrix.b, before.b}, {made->Detail().matrix.c, before.c},
                      {made->Detail().matrix.d, before.d}, {made->Detail().matrix.tx, before.tx}, {made->Detail().matrix.ty, before.ty}})
    EXPECT_NEAR(x, y, 1e-6);
}

TEST_F(BookArtTest, RefusedDataDrawNothing) {
  BookParams p;
  SetBookFactoryValues(p);
  char check[2] = {};
  ASSERT_EQ(CheckBookParams(p, check), 1);  // the work record holds digits from the last check
  // Changing the price code after the check leaves the record with invalid lower-row data.
  SetBookField(p.priceCode, "C200 ¥1750E");
  const std::string before = Snapshot();
  // The refusal returns -1 and must leave the document snapshot unchanged.
  EXPECT_EQ(CreateBookArt(p, nullptr), -1);
  EXPECT_EQ(Snapshot(), before);
  // Zeroing the length byte empties the digits that the previous check left behind.
  globals().encodedData[0] = 0;
  EXPECT_EQ(CreateBookArt(p, nullptr), kNoErr) << "no digits: nothing to do";
}

}  // namespace
