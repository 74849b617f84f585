// Menu commands and notifications with panels: a symbology item that hides and shows its panel,
// the check marks that follow, font-list and selection changes reaching the barcode controller,
// data-merge modes, and editing the selected symbol. Stand-in controllers take the place of the
// symbology and data-merge controllers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_ctrlr.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/panel/panel_names.h"
#include "host/doc/documents.h"
#include "host/ui/toolkit.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/panel/mode_classes.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "plugin/ui/panel_placement.h"
#include "plugin/ui/panels.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/panel_registration.h"
#include "platform/suites/art.h"
#include "platform/suites/notifier.h"
#include "platform/suites/tag.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace {

// Stand-in controllers' blocks are larger than any panel's block: "Last Setting" is written
// through the real record writer of the type's preset file, which reads the whole record.
// Room for any block the stand-ins stand in for: a block saved as "Last Setting" is written whole.
constexpr std::size_t kPanelStandInBlockBytes = std::max<std::size_t>(32768, sizeof(QrParams));

std::vector<std::string> calls;

class StandIn final : public BarcodeCtrlr {
 public:
  StandIn() { calls.push_back("made"); }
  ~StandIn() override {
    calls.push_back("deleted");
    delete view;
    view = nullptr;
  }
  AIErr OnSelectionChanged(std::int32_t force) override {
    calls.push_back("selection " + std::to_string(force));
    return kNoErr;
  }
};

BarcodeCtrlr* NewPanelStandIn() { return new StandIn; }
void NoInitialValues(ParamsHeader*) {}
ui::Dialog* NewView(BarcodeCtrlr*, ui::WindowRef panelWindow) {
  auto* dialog = new ui::Dialog(101);
  if (dialog->Create(panelWindow)) return dialog;
  delete dialog;
  return nullptr;
}
KumihanCtrlr* NewMode() { return new KumihanCtrlr; }

class PanelCommandTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    ThePanelPlacement() = {};
    host::toolkit::RegisterTemplate(
        101, R"({"id": 101, "caption": "", "size": [200, 100], "controls": [
                {"id": 1100, "kind": "static", "rect": [150, 0, 50, 10], "text": "Details"}]})");
    calls.clear();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    // Start-up registered the real modes; the stand-in takes mode 3's place and mode 2 stays
    // unavailable for the tests of an unavailable mode.
    RegisterKumihanCtrlrClass(3, NewMode);
    RegisterKumihanCtrlrClass(2, nullptr);
    // Start-up registered the real panels; the stand-ins take their place afterwards.
    for (std::int16_t type : {0, 23})
      RegisterBarcodeCtrlrClass(type,
                                {kPanelStandInBlockBytes, NewPanelStandIn, NoInitialValues, NewView, 1100, nullptr});
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
    ASSERT_EQ(g().firstUseDone, 1);
    // The QR Code panel lists its presets when shown; the stand-in has no record to make its file.
    first_use_test::WriteStandInPresetFile(g().presetFolder, "QAVI5_PST_QR.txt");
  }
  void TearDown() override {
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
    for (std::int16_t t = 0; t < kBarcodeTypeCount; ++t) RegisterBarcodeCtrlrClass(t, {});
    RegisterBarcodePanels();
    RegisterKumihanCtrlrClass(3, nullptr);
    ThePanelPlacement() = {};
  }
  QaviGlobals& g() { return *gQaviGlobals; }
  AIMenuItemHandle ItemOfType(int type) { return g().symbologyItems[static_cast<std::size_t>(g().menuOrder[type])]; }
  bool BarcodePanelShown() { return IsPanelShown(gPlugin->barcodePanel); }
  bool Checked(AIMenuItemHandle item) {
    EXPECT_EQ(driver().MenuUpdate(item), kNoErr);
    return app().menuItems.at(reinterpret_cast<std::size_t>(item) - 1).checked;
  }
};

TEST_F(PanelCommandTest, ChoosingTheShownTypeHidesItsPanelAndAgainShowsIt) {
  ASSERT_EQ(driver().MenuGo(ItemOfType(23)), kNoErr);
  ASSERT_NE(gPlugin->barcodeCtrlr, nullptr);
  EXPECT_TRUE(BarcodePanelShown());
  EXPECT_EQ(g().menuOrder[23], 0) << "moved to the top";
  EXPECT_TRUE(Checked(ItemOfType(23)));
  EXPECT_FALSE(Checked(ItemOfType(0)));

  ASSERT_EQ(driver().MenuGo(ItemOfType(23)), kNoErr);
  EXPECT_FALSE(BarcodePanelShown());
  EXPECT_FALSE(Checked(ItemOfType(23)));
  ASSERT_EQ(driver().MenuGo(ItemOfType(23)), kNoErr);
  EXPECT_TRUE(BarcodePanelShown());
  EXPECT_TRUE(Checked(ItemOfType(23)));
}

TEST_F(PanelCommandTest, FontListChangeRebuildsAShownControllerAndDropsAHiddenOne) {
  ASSERT_EQ(driver().MenuGo(ItemOfType(0)), kNoErr);
  calls.clear();
  EXPECT_EQ(driver().Notify(kAIFontListChangedNotifier), kNoErr);
  EXPECT_EQ(calls, (std::vector<std::string>{"deleted", "made", "selection 1"}));
  EXPECT_TRUE(BarcodePanelShown());

  HidePanelIfShown(gPlugin->barcodePanel);
  calls.clear();
  EXPECT_EQ(driver().Notify(kAIFontListChangedNotifier), kNoErr);
  EXPECT_EQ(calls, std::vector<std::string>{"deleted"});
  EXPECT_EQ(gPlugin->barcodeCtrlr, nullptr);
  // The next command makes a new one.
  ASSERT_EQ(driver().MenuGo(ItemOfType(0)), kNoErr);
  EXPECT_NE(gPlugin->barcodeCtrlr, nullptr);
  EXPECT_TRUE(BarcodePanelShown());
}

TEST_F(PanelCommandTest, SelectionChangesReachOnlyAShownBarcodePanel) {
  EXPECT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr);
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(driver().MenuGo(ItemOfType(0)), kNoErr);
  calls.clear();
  EXPECT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr);
  EXPECT_EQ(calls, std::vector<std::string>{"selection 0"});
  HidePanelIfShown(gPlugin->barcodePanel);
  calls.clear();
  EXPECT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(PanelCommandTest, ChoosingTheShownModeHidesThePanelAndKeepsTheController) {
  ASSERT_EQ(driver().MenuGo(g().modeItems[3]), kNoErr);
  KumihanCtrlr* const ctrlr = gPlugin->kumihanCtrlr;
  ASSERT_NE(ctrlr, nullptr);
  EXPECT_EQ(g().currentKumihanMode, 3);
  // A mode's own controller shows its panel; the stand-in leaves that to the test.
  ASSERT_EQ(HostSuite<AIPanelSuite>()->Show(ctrlr->panel, true), kNoErr);
  EXPECT_TRUE(Checked(g().modeItems[3]));
  EXPECT_FALSE(Checked(g().modeItems[0]));

  ASSERT_EQ(driver().MenuGo(g().modeItems[3]), kNoErr);
  EXPECT_EQ(gPlugin->kumihanCtrlr, ctrlr);
  EXPECT_FALSE(IsPanelShown(ctrlr->panel));
  EXPECT_FALSE(Checked(g().modeItems[3]));

  // A mode whose controller is not available: the old one goes, the user is told.
  app().user.Queue({host::Answer::Kind::kOk, ""});
  ASSERT_EQ(driver().MenuGo(g().modeItems[2]), kNoErr);
  EXPECT_EQ(gPlugin->kumihanCtrlr, nullptr);
  EXPECT_EQ(g().currentKumihanMode, 2);
}

TEST_F(PanelCommandTest, EditingTheSelectedSymbolSwitchesToItsType) {
  AIArtHandle group = nullptr, path = nullptr;
  const auto* art = HostSuite<AIArtSuite>();
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path), kNoErr);
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(group, kBarcodeTagKey, kTagString, "Parent"), kNoErr);
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(group, "VKT_pvdla_QR_2__", kTagString, "QAVI7"), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(path, kArtSelected, kArtSelected), kNoErr);

  ASSERT_EQ(driver().MenuGo(g().editSelectedItem), kNoErr);
  EXPECT_EQ(g().currentBarcodeType, 23);
  EXPECT_TRUE(BarcodePanelShown());
  EXPECT_EQ(g().menuOrder[23], 0);
  EXPECT_EQ(MenuText(g().symbologyItems[0]), PanelName(23));
  // Again with the panel shown: it stays shown.
  ASSERT_EQ(driver().MenuGo(g().editSelectedItem), kNoErr);
  EXPECT_TRUE(BarcodePanelShown());
}

}  // namespace
