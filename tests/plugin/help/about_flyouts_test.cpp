// Item 6 "このプラグインについて..." of the flyout of every panel the module shows opens the About
// box: a barcode panel, the data-merge panel and both help panels (stand-in controllers behind the
// first two).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "barcode/barcode_ctrlr.h"
#include "barcode/panel/panel_classes.h"
#include "host/doc/documents.h"
#include "host/panels.h"
#include "host/ui/toolkit.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/panel/mode_classes.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "platform/suites/notifier.h"
#include "platform/suites/panel.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/panel_registration.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTemplate = 9160;
constexpr std::int16_t kQrType = 23;
constexpr std::int16_t kLayoutMode = 1;

// Returns null and deletes the dialog when Create fails, so the caller owns only a created dialog.
ui::Dialog* NewDialog(ui::WindowRef window) {
  auto* dialog = new ui::Dialog(kTemplate);
  if (dialog->Create(window)) return dialog;
  delete dialog;
  return nullptr;
}

class BarcodeStandIn final : public BarcodeCtrlr {
 public:
  ~BarcodeStandIn() override {
    delete view;
    view = nullptr;
  }
};
BarcodeCtrlr* NewBarcodeStandIn() { return new BarcodeStandIn; }
void NoInitialValues(ParamsHeader*) {}
ui::Dialog* NewBarcodeView(BarcodeCtrlr*, ui::WindowRef window) { return NewDialog(window); }

class ModeStandIn final : public KumihanCtrlr {
 public:
  // The view is built in the panel's platform window. Without that window the constructor stops
  // and leaves view unset.
  ModeStandIn() {
    ui::WindowRef window = nullptr;
    if (HostSuite<AIPanelSuite>()->GetPlatformWindow(panel, &window) != kNoErr) return;
    view = NewDialog(window);
    ShowKumihanPanel(true, false);
  }
  ~ModeStandIn() override {
    delete view;
    view = nullptr;
  }
};
KumihanCtrlr* NewModeStandIn() { return new ModeStandIn; }

class AboutFromEveryPanel : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    host::toolkit::RegisterTemplate(kTemplate, R"({"id": 9160, "caption": "", "size": [200, 100], "controls": []})");
    RegisterBarcodeCtrlrClass(kQrType, {sizeof(QrParams), NewBarcodeStandIn, NoInitialValues, NewBarcodeView, 0, nullptr});
    RegisterKumihanCtrlrClass(kLayoutMode, NewModeStandIn);
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    // The help folder is copied beside the plug-in, so both help panels have something to show.
    fs::copy(fs::path(QAVI_RESOURCE_DIR) / "help", app().Options().pluginFile.parent_path() / "QAVI7_Help",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Start();
    // A new A4 CMYK document, 595.2756 × 841.8898 points, is opened; its notifier runs first use.
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
    // Written only after first use, since only then is the preset folder known, and before the QR
    // panel that lists this file is shown.
    first_use_test::WriteStandInPresetFile(gQaviGlobals->presetFolder, "QAVI5_PST_QR.txt");
  }
  void TearDown() override {
    // Shut down only if the module is still running, so a test that stopped it earlier is not shut
    // down twice.
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
    // The registrations are restored after the fixture, so later tests see the real panels again.
    RegisterBarcodePanels();  // the real QR Code panel again in place of the stand-in
    RegisterKumihanCtrlrClass(kLayoutMode, nullptr);
  }
  QaviGlobals& g() { return *gQaviGlobals; }
};

TEST_F(AboutFromEveryPanel, FlyoutItemSixShowsTheAboutBox) {
  struct Panel {
    const char* name;
    std::function<AIMenuItemHandle()> menuItem;  // the command that shows it
  };
  const Panel panels[] = {
      {"barcode panel", [&] { return g().symbologyItems[static_cast<std::size_t>(g().menuOrder[kQrType])]; }},
      {"data-merge panel", [&] { return g().modeItems[kLayoutMode]; }},
      {"barcode help", [&] { return g().barcodeHelpItem; }},
      {"data-merge help", [&] { return g().kumihanHelpItem; }},
  };
  for (const Panel& p : panels) {
    ASSERT_EQ(driver().MenuGo(p.menuItem()), kNoErr) << p.name;
    ASSERT_NE(host::panels::ShownPanel(app()), nullptr) << p.name;
    // Earlier dialogs are cleared, so only the About box's record is compared.
    app().user.Clear();
    app().user.Queue({});  // OK
    std::string error;
    // When the flyout item cannot be chosen, error says why.
    EXPECT_TRUE(host::panels::ChooseFlyoutItem(app(), kFlyoutAbout, &error)) << p.name << ": " << error;
    EXPECT_EQ(app().user.Shown(), std::vector<std::string>{"dialog: このプラグインについて..."}) << p.name;
    EXPECT_EQ(app().user.Pending(), 0u) << p.name;
  }
}

}  // namespace
