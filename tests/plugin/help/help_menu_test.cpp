// The menus' help and licence items: the help opens at the shown panel's page (a barcode type, a
// data-merge mode, the text-width adjustment), else at its index page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "barcode/panel/panel_classes.h"
#include "host/doc/documents.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/panel/mode_classes.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "host/ui/toolkit.h"
#include "barcode/barcode_ctrlr.h"
#include "merge/kumihan_ctrlr.h"
#include "plugin/globals.h"
#include "plugin/help/help_ctrlr.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "symbologies/panel_registration.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace {

namespace fs = std::filesystem;

class HelpMenu : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    fs::copy(fs::path(QAVI_RESOURCE_DIR) / "help", app().Options().pluginFile.parent_path() / "QAVI7_Help",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Start();
    ASSERT_EQ(driver().MenuGo(g().barcodeHelpItem), kNoErr);  // first use only
    ASSERT_EQ(g().firstUseDone, 1);
    ASSERT_EQ(gPlugin->barcodeHelpCtrlr, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(app().user.Failures(), std::vector<std::string>{});
    ModuleTest::TearDown();
  }
  QaviGlobals& g() { return *gQaviGlobals; }
  static std::string LastPage(HelpCtrlr* c) {
    if (!c) return "(no help panel)";
    const auto& n = c->helpView->HtmlView()->Hwnd()->navigations;
    if (n.empty()) return "";
    const std::string url = host::ToUtf8(n.back());
    return url.substr(url.rfind('/') + 1);
  }
};

TEST_F(HelpMenu, HelpAndLicenceItemsWithoutAShownPanel) {
  ASSERT_EQ(driver().MenuGo(g().barcodeHelpItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->barcodeHelpCtrlr), "barcode_index.html");
  ASSERT_EQ(driver().MenuGo(g().barcodeLicenceItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->barcodeHelpCtrlr), "qavi7_license_agreement.html");
  ASSERT_EQ(driver().MenuGo(g().kumihanHelpItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->kumihanHelpCtrlr), "kumihan_index.html");
  ASSERT_EQ(driver().MenuGo(g().kumihanLicenceItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->kumihanHelpCtrlr), "qavi7_license_agreement.html");
  // The help needs no document.
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{});
}

// Stand-in controllers for a barcode type and a data-merge mode, so that their panels can be shown.
class MenuBarcodeStandIn final : public BarcodeCtrlr {
 public:
  ~MenuBarcodeStandIn() override {
    delete view;
    view = nullptr;
  }
};
BarcodeCtrlr* NewMenuBarcodeStandIn() { return new MenuBarcodeStandIn; }
void MenuNoInitialValues(ParamsHeader*) {}
ui::Dialog* NewView(BarcodeCtrlr*, ui::WindowRef panelWindow) {
  auto* dialog = new ui::Dialog(101);
  if (dialog->Create(panelWindow)) return dialog;
  delete dialog;
  return nullptr;
}
KumihanCtrlr* NewMode() { return new KumihanCtrlr; }

class HelpMenuWithPanels : public HelpMenu {
 protected:
  void SetUp() override {
    RegisterBarcodeCtrlrClass(23, {sizeof(QrParams), NewMenuBarcodeStandIn, MenuNoInitialValues, NewView, 0, nullptr});
    RegisterKumihanCtrlrClass(2, NewMode);
    HelpMenu::SetUp();
    // The QR Code panel lists its presets when shown; the stand-in has no record to make its file.
    first_use_test::WriteStandInPresetFile(g().presetFolder, "QAVI5_PST_QR.txt");
    host::toolkit::RegisterTemplate(101, R"({"id": 101, "caption": "", "size": [200, 100], "controls": []})");
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
  }
  void TearDown() override {
    HelpMenu::TearDown();
    RegisterBarcodePanels();  // the real QR Code panel again in place of the stand-in
    RegisterKumihanCtrlrClass(2, nullptr);
  }
  AIMenuItemHandle ItemOfType(int type) { return g().symbologyItems[static_cast<std::size_t>(g().menuOrder[type])]; }
};

TEST_F(HelpMenuWithPanels, HelpOpensAtTheShownPanelsPageElseAtTheIndex) {
  ASSERT_EQ(driver().MenuGo(ItemOfType(23)), kNoErr);  // QR Code
  ASSERT_TRUE(IsPanelShown(gPlugin->barcodePanel));
  ASSERT_EQ(driver().MenuGo(g().barcodeHelpItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->barcodeHelpCtrlr), "barcode_QR.html");
  HidePanelIfShown(gPlugin->barcodePanel);
  ASSERT_EQ(driver().MenuGo(g().barcodeHelpItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->barcodeHelpCtrlr), "barcode_index.html");

  ASSERT_EQ(driver().MenuGo(g().modeItems[2]), kNoErr);
  ASSERT_TRUE(gPlugin->kumihanCtrlr);
  // The stand-in mode has no panel of its own: it is given the data-merge panel, shown.
  ASSERT_EQ(CreatePanel(&gPlugin->kumihanPanel, &gPlugin->kumihanFlyout, true, true, kKumihanPanelPrefix), kNoErr);
  gPlugin->kumihanCtrlr->panel = gPlugin->kumihanPanel;
  ASSERT_EQ(HostSuite<AIPanelSuite>()->Show(gPlugin->kumihanPanel, true), kNoErr);
  ASSERT_EQ(driver().MenuGo(g().kumihanHelpItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->kumihanHelpCtrlr), "kumihan_Random.html");
  HidePanelIfShown(gPlugin->kumihanPanel);
  ASSERT_EQ(driver().MenuGo(g().kumihanHelpItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->kumihanHelpCtrlr), "kumihan_index.html");

  // With no mode shown, a shown text-width adjustment panel gives its page.
  ASSERT_TRUE(gPlugin->textAdjustCtrlr);
  ASSERT_EQ(CreatePanel(&gPlugin->textAdjustPanel, &gPlugin->textAdjustFlyout, true, false, kTextAdjustPanelPrefix),
            kNoErr);
  gPlugin->textAdjustCtrlr->panel = gPlugin->textAdjustPanel;
  ASSERT_EQ(HostSuite<AIPanelSuite>()->Show(gPlugin->textAdjustPanel, true), kNoErr);
  ASSERT_EQ(driver().MenuGo(g().kumihanHelpItem), kNoErr);
  EXPECT_EQ(LastPage(gPlugin->kumihanHelpCtrlr), "kumihan_Adjust.html");
}

}  // namespace
