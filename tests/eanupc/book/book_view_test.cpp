// The book code panel in a started module: what its code fields, switches and text sets show and
// enable after a user's actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/ui/toolkit.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "platform/suites/notifier.h"
#include "symbologies/eanupc/book/book_view.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace {

using host::toolkit::ControlAction;
using host::toolkit::Verb;
using namespace book_ids;

class BookViewTest : public module_test::ModuleTest {
 protected:
  // Installs the default settings before Start, opens an A4 document (210 × 297 mm in points) and
  // reports it opened, then opens the panel from the symbology menu; the assertion stops each test
  // unless the book view controller is what came up.
  void SetUp() override {
    ModuleTest::SetUp();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);
    QaviGlobals& g = *gQaviGlobals;
    ASSERT_EQ(driver().MenuGo(g.symbologyItems[static_cast<std::size_t>(g.menuOrder[4])]), kNoErr);
    ASSERT_NE(dynamic_cast<BOOKViewController*>(gPlugin->barcodeCtrlr->view), nullptr);
  }
  void TearDown() override {
    // Fails the test if an answer queued for a question dialog was never used.
    app().user.CheckNothingLeft();
    ModuleTest::TearDown();
  }
  ui::Dialog& view() { return *gPlugin->barcodeCtrlr->view; }
  BookParams& block() { return *static_cast<BookParams*>(gPlugin->barcodeCtrlr->params); }
  // A failed action stops the test with the control id and the toolkit's error text.
  void Do(ControlAction a) {
    std::string error;
    ASSERT_TRUE(host::toolkit::Act(view().Hwnd(), a, &error)) << a.id << ": " << error;
  }
  void Type(int id, const std::string& text) { Do({id, Verb::kText, text, -1}); }
  void Choose(int id, int index) { Do({id, Verb::kChoose, "", index}); }
  std::string Text(int id) { return host::ToUtf8(ui::GetText(view().Item(id))); }
  // std::stod throws if the shown text does not begin with a number.
  double Number(int id) { return std::stod(Text(id)); }
  bool Enabled(int id) { return ui::IsEnabled(view().Item(id)); }
  bool Visible(int id) { return ui::IsVisible(view().Item(id)); }
};

TEST_F(BookViewTest, CodeFieldsShowTheCheckAndBothRows) {
  Type(kIsbnData, "4-77777-123");
  EXPECT_EQ(Text(kIsbnPrefixShown), "978");
  EXPECT_TRUE(Visible(kIsbnHyphen));
  EXPECT_EQ(Text(kCheck), "3");
  // The upper row shows the 13 digits without 978: 4 77777 123 and check digit 3.
  EXPECT_EQ(Text(kUpperDigits), "4777771233");
  // The lower row drops 192: classification 2000, price 1750 padded to 01750, and check digit 7.
  EXPECT_EQ(Text(kLowerDigits), "2000017507");
  EXPECT_TRUE(Enabled(1041));

  host::Answer yes;
  yes.kind = host::Answer::Kind::kYes;
  // Changing the ISBN form asks a question, so a yes is queued before the choice.
  app().user.Queue(yes);
  Choose(kIsbnForm, 0);
  EXPECT_EQ(block().isbnForm, kIsbnForm10);
  EXPECT_EQ(Text(kIsbnPrefixShown), "");
  EXPECT_FALSE(Visible(kIsbnHyphen));
  // ISBN-10 check: weights 10 down to 2 over 477777123 sum to 301, 301 mod 11 is 4, and 11 − 4 =
  // 7.
  EXPECT_EQ(Text(kCheck), "7");

  Type(kPriceCode, "C200 ¥1750E");  // three classification digits
  EXPECT_EQ(Text(kLowerDigits), "?");
  EXPECT_FALSE(Enabled(1041)) << "invalid data cannot be created";
  // A prefix is three digits: a longer one is shown as typed and refused, never cut.
  Type(kPriceCode, "C2000 ¥1750E");
  EXPECT_TRUE(Enabled(1041));
  Type(kLowerPrefix, "1234");
  EXPECT_EQ(Text(kLowerPrefix), "1234");
  EXPECT_EQ(Text(kLowerDigits), "?");
  EXPECT_FALSE(Enabled(1041));
}

TEST_F(BookViewTest, TaxSettingsRecomputeTheShownPrices) {
  Type(kTaxRate, "8");
  Choose(kRounding, 1);
  // 1750 × 1.08 = 1890, shown with a thousands separator.
  EXPECT_EQ(Text(kTaxIncluded), "1,890");
  Type(kTaxRate, "150");
  // A rate of 150 is held to 100, which doubles the price: 1750 × 2 = 3500.
  EXPECT_DOUBLE_EQ(Number(kTaxRate), 100);
  EXPECT_EQ(Text(kTaxIncluded), "3,500");
  Choose(kTaxForm, 0);
  Choose(kTextSet, 2);  // the price-text settings
  EXPECT_TRUE(Visible(kPriceLabel));
  EXPECT_FALSE(Visible(kTaxLabel));
  Do({kSeparator, Verb::kCheck, "", 0});
  // Unchecking the separator shows the base price without its comma.
  EXPECT_EQ(Text(kBasePrice), "1750");
}

TEST_F(BookViewTest, DigitTrackingFollowsThePlacementAndTheJanStyleFixesIt) {
  Choose(kTextSet, 0);
  EXPECT_TRUE(Visible(kDigitFont));
  EXPECT_FALSE(Visible(kIsbnFont));
  Choose(kDigitPlacement, 2);  // "左端"
  EXPECT_TRUE(Enabled(kDigitTracking));
  Choose(kDigitPlacement, 0);  // "標準フォーマット（新）"
  EXPECT_FALSE(Enabled(kDigitTracking));
  Choose(kDigitPlacement, 3);
  Type(kScale, "200");
  Do({kJanStyle, Verb::kClick, "", -1});
  EXPECT_EQ(block().symbolStyle, 1);
  EXPECT_FALSE(Enabled(kDigitPlacement));
  EXPECT_EQ(block().textPlacement, 0);
  // The field shows 3.63 at the 200 percent scale, 7.26, while the block keeps the unscaled 3.63.
  EXPECT_NEAR(Number(kDigitOffset), 7.26, 1e-9);
  EXPECT_NEAR(block().textOffset, 3.63, 1e-9);
  Do({kPlainStyle, Verb::kClick, "", -1});
  EXPECT_TRUE(Enabled(kDigitPlacement));
}

TEST_F(BookViewTest, IsbnLineNumbersAndPositionsAreHeldToTheirLimits) {
  Type(kScale, "200");
  Type(kIsbnSize, "3000");
  // 3000 is held to 2592 as shown at 200 percent scale; the block stores half of it, 1296.
  EXPECT_DOUBLE_EQ(Number(kIsbnSize), 2592);
  EXPECT_DOUBLE_EQ(block().isbnTextStyle.fontSize, 1296);
  Do({kIsbnStandard, Verb::kClick, "", -1});
  EXPECT_DOUBLE_EQ(block().isbnTextStyle.fontSize, 10.83);
  Do({1071, Verb::kSpin, "", -1});  // the leading's own up-down
  // One step down of the leading's up-down takes the standard 200 to 199.
  EXPECT_DOUBLE_EQ(block().isbnLineSpacing, 199);
  Type(kIsbnLeading, "1");
  // A leading of 1 is raised to 2.
  EXPECT_DOUBLE_EQ(block().isbnLineSpacing, 2);
  Do({kTwoLines, Verb::kCheck, "", 0});
  EXPECT_FALSE(Enabled(kIsbnLeading));
  const double before = block().isbnTextX;
  Type(kIsbnX, "nonsense");
  // Text that does not parse leaves the stored X unchanged.
  EXPECT_DOUBLE_EQ(block().isbnTextX, before);
  Type(kIsbnX, "20");  // millimetres, the new document's ruler unit
  // 20 mm is 56.69 pt shown at 200 percent, so the block holds half of it, about 28.35 pt.
  EXPECT_NEAR(block().isbnTextX, 20 * 72 / 25.4 / 2, 1e-4);  // the parsed text has 4 decimals
}

}  // namespace
