/*
 * Manages the two help panels, barcode and data-merge, each through a HelpCtrlr that is made on
 * the first show request and then stored in the plug-in object. ShowHelp shows or creates that
 * controller, writes the requested topic into its host "HelpParams" block and has the dialog show
 * the topic. The dialog, HelpViewController, puts a web view over a placeholder and handles five
 * buttons. It turns a topic into a page file in the help folder beside the plug-in file, then
 * navigates the view to it or opens it in a browser after a warning. The panel's size handler
 * finds the controller by its panel and moves the dialog and view by the change, and
 * DeleteHelpCtrlr undoes whatever CreateHelpCtrlr built.
 */
#include "plugin/help/help_ctrlr.h"

#include <memory>
#include <string>

#include "plugin/help/about_dialog.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/help/help_browser.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/ui/panel_placement.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/suites/file_path.h"
#include "platform/suites/panel.h"
#include "platform/suites/plugins.h"
#include "platform/suites/preference.h"
#include "platform/suites/user.h"
#include "platform/win/services.h"

namespace {

// Any index other than kBarcode is treated as the data-merge help.
const char* PanelPrefixOf(HelpIndex index) {
  return index == HelpIndex::kBarcode ? kBarcodeHelpPanelPrefix : kKumihanHelpPanelPrefix;
}

// The plug-in object's places of the help index's panel, flyout and controller.
struct HelpPlaces {
  AIPanelRef* panel;
  AIPanelFlyoutMenuRef* flyout;
  HelpCtrlr** ctrlr;
  // CreateHelpCtrlr fills this slot with the block, and DeleteHelpCtrlr nulls it when it frees the
  // block.
  void** topicBlock;  // in QaviGlobals
};
// Returns addresses of the slots rather than their values, so callers can both test and fill them.
HelpPlaces PlacesOf(QAVI4Plugin& plugin, QaviGlobals& g, HelpIndex index) {
  if (index == HelpIndex::kBarcode)
    return {&plugin.barcodeHelpPanel, &plugin.barcodeHelpFlyout, &plugin.barcodeHelpCtrlr, &g.barcodeHelpTopic};
  return {&plugin.kumihanHelpPanel, &plugin.kumihanHelpFlyout, &plugin.kumihanHelpCtrlr, &g.kumihanHelpTopic};
}

// Returns null while a controller is being built, because its slot in the plug-in object is only
// filled once CreateHelpCtrlr has returned; size changes during creation are therefore ignored.
HelpCtrlr* CtrlrOfPanel(AIPanelRef panel) {
  if (!gPlugin || !panel) return nullptr;
  for (HelpCtrlr* c : {gPlugin->barcodeHelpCtrlr, gPlugin->kumihanHelpCtrlr})
    if (c && c->panel == panel) return c;
  return nullptr;
}

HelpPixelSize WindowSize(ui::WindowRef w) {
  const ui::Rect r = ui::GetWindowRect(w);
  return {r.Width(), r.Height()};
}

// An existing controller has its panel shown again, and a missing one is created and shown by
// CreateHelpCtrlr. Only ai::Error is turned into a code here, as when ai::Check fails while
// ShowHelpTopic builds the file path.
AIErr ShowHelp(HelpIndex index, std::int32_t topic) {
  if (!gPlugin || !gQaviGlobals) return kCantHappenErr;
  try {
    HelpCtrlr** place = PlacesOf(*gPlugin, *gQaviGlobals, index).ctrlr;
    if (*place) {
      // When showing fails, the stored topic is left unchanged.
      if (AIErr e = HostSuite<AIPanelSuite>()->Show((*place)->panel, true)) return e;
    } else if (AIErr e = CreateHelpCtrlr(index, place)) {
      return e;
    }
    HelpCtrlr* ctrlr = *place;
    *ctrlr->topic = topic;
    if (ctrlr->helpView) ctrlr->helpView->ShowHelpTopic(*ctrlr->topic, false);
  } catch (const ai::Error& e) {
    return e.code();
  }
  return kNoErr;
}

}  // namespace

// ---- the web view

bool HelpHtmlView::Create(ui::WindowRef dialog, ui::Rect rect) {
  window_ = ui::CreateControl(dialog, ui::ControlKind::kHtmlView, kHelpHtmlViewId, rect, 0);
  return window_ != nullptr;
}
void HelpHtmlView::Navigate(std::u16string_view url) const { ui::Navigate(window_, url); }
void HelpHtmlView::GoBack() const { ui::ExecHtmlCommand(window_, ui::HtmlCommand::kBack); }
void HelpHtmlView::GoForward() const { ui::ExecHtmlCommand(window_, ui::HtmlCommand::kForward); }
void HelpHtmlView::PrintPreview() const { ui::ExecHtmlCommand(window_, ui::HtmlCommand::kPrintPreview); }

// ---- the dialog

HelpViewController::HelpViewController(HelpCtrlr* ctrlr, HelpIndex index)
    : ui::Dialog(kHelpDialogId), ctrlr_(ctrlr), index_(index), topics_(HelpTopicTable(index)),
      pages_(HelpPageNames(index)) {}

HelpViewController::~HelpViewController() = default;

bool HelpViewController::OnInitDialog() {
  const ui::WindowRef placeholder = Item(kHelpViewPlaceholder);
  // The placeholder's screen rectangle is converted to dialog client coordinates, which are what
  // HelpHtmlView::Create expects.
  const ui::Rect rect = ui::ScreenToClient(Hwnd(), ui::GetWindowRect(placeholder));
  auto html = std::make_unique<HelpHtmlView>();
  // If the view cannot be made, html_ stays null, so Back, Forward, Print and ShowHelpTopic do
  // nothing; the placeholder is hidden in either case.
  if (html->Create(Hwnd(), rect)) html_ = std::move(html);
  ui::Show(placeholder, false);
  return true;
}

void HelpViewController::OnCommand(int id, ui::Notification code) {
  // Notifications other than clicks are dropped without reaching the base dialog.
  if (code != ui::Notification::kClicked) return;
  try {
    switch (id) {
      // Topic 0 is table entry 0, which is page 0, the index page.
      case kHelpIndexButton: ShowHelpTopic(0, false); break;
      case kHelpBackButton:
        if (html_) html_->GoBack();
        break;
      case kHelpForwardButton:
        if (html_) html_->GoForward();
        break;
      case kHelpBrowserButton:
        ShowHelpTopic(index_ == HelpIndex::kBarcode ? kBarcodeBrowserTopic : kKumihanBrowserTopic, true);
        break;
      case kHelpPrintButton:
        if (html_) html_->PrintPreview();
        break;
      default: break;
    }
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
}

// Builds the path as the plug-in file's folder, then kHelpFolderName, then the page name, a dot
// and kHelpFileExtension.
void HelpViewController::ShowHelpTopic(std::int32_t topic, bool inBrowser) {
  if (!html_) return;
  // For example, barcode topic 30 gives table entry 42, "qavi7_license_agreement"; topic -1 gives
  // page 0; topic 32 reaches the end marker, so nothing is shown.
  const std::optional<std::string_view> page = HelpPageOfTopic(index_, topic);
  if (!page) return;

  const auto* paths = HostSuite<AIFilePathSuite>();
  std::string pluginFile;
  ai::Check(HostSuite<SPPluginsSuite>()->GetPluginFilePath(gPlugin ? gPlugin->PluginRef() : nullptr,
                                                                     &pluginFile));
  std::string pluginFolder;
  ai::Check(paths->GetParent(pluginFile.c_str(), &pluginFolder));
  std::string helpFolder;
  ai::Check(paths->Join(pluginFolder.c_str(), kHelpFolderName, &helpFolder));
  const std::string fileName = std::string(*page) + "." + kHelpFileExtension;
  std::string path;
  ai::Check(paths->Join(helpFolder.c_str(), fileName.c_str(), &path));

  AIBoolean exists = false;
  // A failing existence check counts as a missing file.
  if (paths->Exists(path.c_str(), false, &exists) != kNoErr || !exists) {
    HostSuite<AIUserSuite>()->ErrorAlert(ToHostText(kHelpFileMissingMessage).c_str());
    return;
  }

  if (!inBrowser) {
    const std::string url = FileUrlOfPath(path);
    // FileUrlOfPath writes each byte outside its plain set as three characters, so a long or
    // non-ASCII path can exceed the limit, and then nothing is navigated.
    if (url.size() <= kMaxHelpAddressChars) html_->Navigate(ToHostText(url));
    return;
  }

  AIBoolean dontAsk = false;
  // If the preference cannot be read, dontAsk stays false and the warning is shown.
  HostSuite<AIPreferenceSuite>()->GetBooleanPreference(kWarningFlagsPrefix, kBrowserWarningKey, &dontAsk);
  if (!dontAsk) {
    AIBoolean ok = false;
    const AIErr e = HostSuite<AIUserSuite>()->OKCancelAlert(ToHostText(kBrowserWarningMessage).c_str(), &ok);
    // A failed alert or a Cancel opens nothing.
    if (e != kNoErr || !ok) return;
  }
  std::string full;
  // A full path that cannot be made within kMaxHelpAddressChars ends the request without an alert.
  if (!os::GetFullPath(helpFolder, path, kMaxHelpAddressChars, &full)) return;
  OpenFileInBrowser(full);
}

// ---- the controller

HelpCtrlr::HelpCtrlr(HelpIndex helpIndex) : index(helpIndex) {}
HelpCtrlr::~HelpCtrlr() = default;

// Sizes below the minimum are ignored and leave lastSize as it was, so the next accepted size is
// measured from the last accepted one. For example, with lastSize 300×400 and a panel of 350×420,
// the dialog and the view both grow by 50 and 20.
void HelpCtrlr::OnPanelResized() {
  if (!helpView || !helpView->Hwnd()) return;
  const ui::WindowRef panelWindow = PanelWindow(panel);
  const HelpPixelSize now = WindowSize(panelWindow);
  if (now.width < minimumSize.width || now.height < minimumSize.height) return;
  const std::int32_t dx = now.width - lastSize.width;
  const std::int32_t dy = now.height - lastSize.height;
  lastSize = now;
  ResizeChildWindow(panelWindow, helpView->Hwnd(), dx, dy);
  if (const HelpHtmlView* html = helpView->HtmlView()) ResizeChildWindow(helpView->Hwnd(), html->Hwnd(), dx, dy);
}

// Each failure after allocation goes through fail, which gives the partly built controller to
// DeleteHelpCtrlr and returns the error.
AIErr CreateHelpCtrlr(HelpIndex index, HelpCtrlr** out) {
  *out = nullptr;
  if (!gPlugin || !gQaviGlobals) return kCantHappenErr;
  const HelpPlaces places = PlacesOf(*gPlugin, *gQaviGlobals, index);
  const auto* panels = HostSuite<AIPanelSuite>();
  auto* ctrlr = new HelpCtrlr(index);
  ctrlr->presetManager = gPlugin->presetManager;
  ctrlr->textAdjustCtrlr = gPlugin->textAdjustCtrlr;
  auto fail = [&](AIErr e) {
    DeleteHelpCtrlr(ctrlr);
    return e;
  };

  void* block = nullptr;
  if (AIErr e = HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(std::int32_t), kHelpParamsBlockName, &block))
    return fail(e);
  ctrlr->topic = static_cast<std::int32_t*>(block);
  *ctrlr->topic = kHelpIndexTopic;
  *places.topicBlock = block;

  // A panel already held for the index, such as one left by an earlier failed attempt, is reused.
  if (!*places.panel)
    if (AIErr e = CreatePanel(places.panel, places.flyout, false, true, PanelPrefixOf(index))) return fail(e);
  ctrlr->panel = *places.panel;
  ctrlr->flyout = *places.flyout;

  // The dialog is attached before Create, so a failed Create still deletes it through
  // DeleteHelpCtrlr.
  auto* view = new HelpViewController(ctrlr, index);
  ctrlr->helpView = view;
  ctrlr->view = view;
  if (!view->Create(PanelWindow(ctrlr->panel))) return fail(kCantHappenErr);
  // Both sizes start as the dialog's size as made, and OnPanelResized never applies a size below
  // it.
  ctrlr->minimumSize = ctrlr->lastSize = WindowSize(view->Hwnd());

  const char* title = index == HelpIndex::kBarcode ? kBarcodeHelpTitle : kKumihanHelpTitle;
  // ToHostText can raise ai::Error, which takes the same failure path as an error code.
  try {
    if (AIErr e = panels->SetTitle(ctrlr->panel, ToHostText(title).c_str())) return fail(e);
  } catch (const ai::Error& e) {
    return fail(e.code());
  }
  if (AIErr e = panels->SetFlyoutMenuProc(ctrlr->panel, HelpFlyoutProc)) return fail(e);

  // The minimum size and the first size are the dialog's size in points, and the maximum is five
  // times the width and four times the height; for example, 200×300 gives 1000×1200.
  const PanelPoint points = GetPanelSizeInPoints(view->Hwnd());
  const AISize size{static_cast<AIReal>(points.x), static_cast<AIReal>(points.y)};
  if (AIErr e = panels->SetMinimumSize(ctrlr->panel, size)) return fail(e);
  if (AIErr e = panels->SetMaximumSize(ctrlr->panel, {size.width * 5, size.height * 4})) return fail(e);
  if (AIErr e = panels->SetSize(ctrlr->panel, size)) return fail(e);
  if (AIErr e = panels->Show(ctrlr->panel, true)) return fail(e);

  if (AIErr e = panels->SetSizeChangedProc(ctrlr->panel, HelpSizeChangedProc)) return fail(e);
  // The hook is released later only if it was taken here with a positive result.
  ctrlr->hookTaken = InstallKeyboardHook() > 0;
  *out = ctrlr;
  return kNoErr;
}

// Accepts a controller in any state that CreateHelpCtrlr leaves. It leaves the panel and the
// plug-in object's controller slot alone, so callers must clear that slot themselves.
void DeleteHelpCtrlr(HelpCtrlr* ctrlr) {
  if (!ctrlr) return;
  if (ctrlr->topic) {
    if (gQaviGlobals) {
      if (gQaviGlobals->barcodeHelpTopic == ctrlr->topic) gQaviGlobals->barcodeHelpTopic = nullptr;
      if (gQaviGlobals->kumihanHelpTopic == ctrlr->topic) gQaviGlobals->kumihanHelpTopic = nullptr;
    }
    HostSuite<SPBlocksSuite>()->FreeBlock(ctrlr->topic);
    ctrlr->topic = nullptr;
  }
  if (ctrlr->hookTaken) ReleaseKeyboardHook();
  if (ctrlr->helpView) {
    ctrlr->helpView->DestroyWindow();
    delete ctrlr->helpView;
    ctrlr->helpView = nullptr;
    ctrlr->view = nullptr;
  }
  delete ctrlr;
}

AIErr ShowBarcodeHelp(std::int32_t topic) { return ShowHelp(HelpIndex::kBarcode, topic); }
AIErr ShowKumihanHelp(std::int32_t topic) { return ShowHelp(HelpIndex::kKumihan, topic); }

// Only the About choice acts, and GuardHostHandler keeps anything it raises inside the module.
void HelpFlyoutProc(AIPanelRef, std::uint32_t itemId) {
  GuardHostHandler([&] {
    if (FlyoutChoiceOf(itemId).command == FlyoutCommand::kAbout) ShowAboutDialog(nullptr);
  });
}

void HelpSizeChangedProc(AIPanelRef panel) {
  GuardHostHandler([&] {
    if (HelpCtrlr* ctrlr = CtrlrOfPanel(panel)) ctrlr->OnPanelResized();
  });
}
