// Menu commands after first use: the question of the menu-order item with each answer, symbology
// items that move to the top or stay, commands that need a document, editing the selected symbol,
// and the check marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/panel/panel_classes.h"
#include "barcode/panel/panel_names.h"
#include "host/doc/documents.h"
#include "module/menus.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "symbologies/panel_registration.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace {

using host::Answer;

// Each expected text starts with the kind of prompt shown ("message:", "yes-no-cancel:" or
// "ok-cancel:"), followed by the text itself. The tests compare these strings whole.
constexpr const char* kOpenDocumentShown =
    "message: 「バーコードQAVI7」または「組版QAVI7」を使うには Illustraotor の新規または既存のドキュメントを開いてください。\n";
constexpr const char* kFixQuestion =
    "yes-no-cancel: バーコード種のメニュー項目の順序を固定します。現在の順序を維持しますか？〈いいえ〉を選ぶと初期化されます。";
constexpr const char* kUnfixQuestion =
    "ok-cancel: バーコード種のメニュー項目を使用順にします。項目は選択されるたびに最上位置へ送られます。";

class MenuCommandTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // The default settings are written to the plugin file before Start, so start-up takes the
    // first-use path.
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    // Once first use is done, the same item asks the fix or unfix question instead, as
    // MenuOrderTest checks.
    ASSERT_EQ(driver().MenuGo(g().menuOrderItem), kNoErr);  // first use only
    ASSERT_EQ(g().firstUseDone, 1);
    // Type 21 is left without a panel for the whole test; TearDown calls RegisterBarcodePanels to
    // give it back.
    RegisterBarcodeCtrlrClass(21, {});  // one type without its panel, for the message shown instead
  }
  void TearDown() override {
    RegisterBarcodePanels();
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
  }
  QaviGlobals& g() { return *gQaviGlobals; }
  void NewDocument() { host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel); }
  // symbologyItems is indexed by menu position, not by type, so TextAt(p) is the text of whichever
  // type sits at position p.
  std::string TextAt(int position) { return MenuText(g().symbologyItems[static_cast<std::size_t>(position)]); }
  // Chooses the item at a menu position; an answer is queued for each expected prompt.
  AIErr Choose(AIMenuItemHandle item, int prompts = 0) {
    // Each queued kOk answers one prompt. A call that expects a single message passes prompts = 1.
    for (int i = 0; i < prompts; ++i) app().user.Queue({Answer::Kind::kOk, ""});
    return driver().MenuGo(item);
  }
  std::string Unavailable(int type) {
    return "message: 「" + std::string(PanelName(type)) + "」のパネルはこのバージョンではまだ使えません。\n［QAVI7］";
  }
};

TEST_F(MenuCommandTest, SymbologyItemWithoutDocumentOnlyAsksForOne) {
  // Without a document, the only prompt asks the user to open one, and neither the order nor the
  // current type changes.
  EXPECT_EQ(Choose(g().symbologyItems[5], 1), kNoErr);
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{kOpenDocumentShown});
  EXPECT_EQ(g().menuOrder, DefaultMenuOrder());
  EXPECT_EQ(g().currentBarcodeType, -1);
}

TEST_F(MenuCommandTest, ChosenSymbologyMovesToTheTopUnlessTheOrderIsFixed) {
  NewDocument();
  // A type whose panel is not available: the message is the one prompt.
  EXPECT_EQ(Choose(g().symbologyItems[21], 1), kNoErr);
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{Unavailable(21)});
  EXPECT_EQ(g().currentBarcodeType, 21);
  EXPECT_EQ(g().menuOrder[21], 0);
  EXPECT_EQ(g().menuOrder[0], 1);
  EXPECT_EQ(TextAt(0), PanelName(21));
  EXPECT_EQ(TextAt(1), PanelName(0));

  g().menuOrderFixed = 1;
  // After type 21 moved to the top, types 0 to 20 each sit one position lower, so type 20 is now
  // at position 21.
  const int at = g().menuOrder[20];
  EXPECT_EQ(Choose(g().symbologyItems[static_cast<std::size_t>(at)]), kNoErr);  // a panel: no prompt
  EXPECT_EQ(g().currentBarcodeType, 20);
  EXPECT_EQ(g().menuOrder[20], at) << "a fixed order does not move";
  EXPECT_EQ(TextAt(at), PanelName(20));
}

struct OrderCase {
  const char* name;
  bool fixedBefore;
  Answer::Kind answer;
  bool fixedAfter;
  bool reset;  // the order is 0 to 27 again
};

class MenuOrderTest : public MenuCommandTest, public ::testing::WithParamInterface<OrderCase> {};

// gtest uses this to print a case by its name in failure output.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

TEST_P(MenuOrderTest, AnswerDecidesFixingAndOrder) {
  const OrderCase& c = GetParam();
  NewDocument();
  ASSERT_EQ(Choose(g().symbologyItems[21], 1), kNoErr);  // type 21 (unavailable) moves to the top
  const MenuOrder moved = g().menuOrder;
  ASSERT_NE(moved, DefaultMenuOrder());
  // To start from a fixed order, one yes to the fix question fixes the order and keeps it as
  // moved.
  if (c.fixedBefore) {
    app().user.Queue({Answer::Kind::kYes, ""});
    ASSERT_EQ(driver().MenuGo(g().menuOrderItem), kNoErr);  // fixed, keeping the order
    ASSERT_EQ(g().menuOrderFixed, 1);
  }
  app().user.Queue({c.answer, ""});
  // An order that is not fixed gets kFixQuestion: yes fixes it and keeps the order, no fixes it
  // and resets the order, cancel changes nothing. A fixed order gets kUnfixQuestion: ok unfixes it
  // and keeps the order, cancel leaves it fixed.
  EXPECT_EQ(driver().MenuGo(g().menuOrderItem), kNoErr);
  EXPECT_EQ(app().user.Shown().back(), c.fixedBefore ? kUnfixQuestion : kFixQuestion);
  EXPECT_EQ(g().menuOrderFixed, c.fixedAfter ? 1 : 0);
  EXPECT_EQ(g().menuOrder, c.reset ? DefaultMenuOrder() : moved);
  // menuOrder maps each type to its position. The inner search finds the type that sits at
  // position p, so the text of every item is checked against the order.
  for (int p = 0; p < kBarcodeTypeCount; ++p) {
    int type = 0;
    while (g().menuOrder[static_cast<std::size_t>(type)] != p) ++type;
    EXPECT_EQ(TextAt(p), PanelName(type)) << "position " << p;
  }
  // The text of the menu-order item follows the fixed state.
  EXPECT_EQ(MenuText(g().menuOrderItem), c.fixedAfter ? kMenuOrderTextFixed : kMenuOrderTextMoving);
}

INSTANTIATE_TEST_SUITE_P(Answers, MenuOrderTest,
                         ::testing::Values(OrderCase{"FixKeepingTheOrder", false, Answer::Kind::kYes, true, false},
                                           OrderCase{"FixAndReset", false, Answer::Kind::kNo, true, true},
                                           OrderCase{"FixCancelled", false, Answer::Kind::kCancel, false, false},
                                           OrderCase{"Unfix", true, Answer::Kind::kOk, false, false},
                                           OrderCase{"UnfixCancelled", true, Answer::Kind::kCancel, true, false}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(MenuCommandTest, EditSelectedBarcodeWithNothingSelectedChangesNothing) {
  EXPECT_EQ(Choose(g().editSelectedItem, 1), kNoErr);
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{kOpenDocumentShown});
  NewDocument();
  // With a document open but nothing selected, a different message is shown and nothing changes.
  EXPECT_EQ(Choose(g().editSelectedItem, 1), kNoErr);
  EXPECT_EQ(app().user.Shown().back(), "message: バーコードQAVIで作成したバーコードをひとつ選択してください。");
  EXPECT_EQ(g().currentBarcodeType, -1);
  EXPECT_EQ(g().menuOrder, DefaultMenuOrder());
}

TEST_F(MenuCommandTest, DataMergeModeNeedsADocument) {
  // Mode items also need a document, so currentKumihanMode stays -1.
  EXPECT_EQ(Choose(g().modeItems[2], 1), kNoErr);
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{kOpenDocumentShown});
  EXPECT_EQ(g().currentKumihanMode, -1);
}

TEST_F(MenuCommandTest, NoPanelShownMeansNoCheckMark) {
  NewDocument();
  // A type whose panel is not available: a message, no panel.
  ASSERT_EQ(Choose(g().symbologyItems[static_cast<std::size_t>(g().menuOrder[21])], 1), kNoErr);
  for (AIMenuItemHandle item : g().symbologyItems) {
    // A handle's value minus one indexes app().menuItems. Each item is checked by hand first, so
    // MenuUpdate must clear the mark itself.
    app().menuItems.at(reinterpret_cast<std::size_t>(item) - 1).checked = true;
    EXPECT_EQ(driver().MenuUpdate(item), kNoErr);
  }
  for (AIMenuItemHandle item : g().symbologyItems)
    EXPECT_FALSE(app().menuItems.at(reinterpret_cast<std::size_t>(item) - 1).checked);
}

}  // namespace
