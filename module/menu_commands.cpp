/*
 * Carries out the module's menu commands and keeps its menu items' check marks.
 * HandleModuleMenuCommand runs first use and then returns, so the triggering command is dropped.
 * After that, each item is matched first against the barcode items and then against the data-merge
 * items held in QaviGlobals. Barcode type items are indexed by menu position, and menuOrder gives
 * each type's position. Unless the order is fixed, a chosen type's item moves to the top.
 * UpdateModuleMenuItems checks the items of the shown barcode type, the shown data-merge mode and
 * the text-width panel.
 */
#include "module/menu_commands.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "barcode/barcode_ctrlr.h"
#include "barcode/panel/bc_prefs_dialog.h"
#include "barcode/panel/panel_names.h"
#include "barcode/selected_barcode.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/kh_prefs_dialog.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/run/template_keep.h"
#include "module/controller_factory.h"
#include "module/menus.h"
#include "module/notifications.h"
#include "plugin/document_check.h"
#include "plugin/first_use.h"
#include "plugin/globals.h"
#include "plugin/help/help_ctrlr.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "platform/suites/menu.h"
#include "platform/suites/user.h"

namespace {

constexpr const char* kUnfixOrderQuestion =
    "バーコード種のメニュー項目を使用順にします。項目は選択されるたびに最上位置へ送られます。";
constexpr const char* kFixOrderQuestion =
    "バーコード種のメニュー項目の順序を固定します。現在の順序を維持しますか？〈いいえ〉を選ぶと初期化されます。";

const AIMenuSuite* Menu() { return HostSuite<AIMenuSuite>(); }
const AIUserSuite* User() { return HostSuite<AIUserSuite>(); }

// The type whose item stands at menu position p; -1 when none.
int TypeAtPosition(const QaviGlobals& g, int p) {
  // A linear search that inverts menuOrder, which holds each type's position. For example, if
  // menuOrder[5] is 0, position 0 gives type 5.
  for (int t = 0; t < kBarcodeTypeCount; ++t)
    if (g.menuOrder[static_cast<std::size_t>(t)] == p) return t;
  return -1;
}

// Type t at position t again, each item showing its type's name.
AIErr ResetMenuOrder(QaviGlobals& g) {
  // symbologyItems is indexed by position, so naming item t after type t matches menuOrder[t]
  // being t. The loop stops at the first failing SetItemText, with earlier entries already reset.
  for (int t = 0; t < kBarcodeTypeCount; ++t) {
    g.menuOrder[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(t);
    if (AIErr e = Menu()->SetItemText(g.symbologyItems[static_cast<std::size_t>(t)], ToHostText(PanelName(t)).c_str());
        e != kNoErr)
      return e;
  }
  return kNoErr;
}

AIErr ToggleMenuOrderFixed(QaviGlobals& g) {
  // Going from fixed to moving: once confirmed, the current type's item goes to the top at once,
  // so the order follows use from the shown type onward.
  if (g.menuOrderFixed) {
    AIBoolean ok = false;
    if (AIErr e = User()->OKCancelAlert(ToHostText(kUnfixOrderQuestion).c_str(), &ok); e != kNoErr) return e;
    if (!ok) return kNoErr;
    if (g.currentBarcodeType >= 0 && g.currentBarcodeType < kBarcodeTypeCount)
      if (AIErr e = MoveMenuItemToTop(g.currentBarcodeType); e != kNoErr) return e;
  } else {
    AIAnswer answer = AIAnswer::kCancel;
    if (AIErr e = User()->YesNoCancelAlert(ToHostText(kFixOrderQuestion).c_str(), &answer); e != kNoErr) return e;
    if (answer == AIAnswer::kCancel) return kNoErr;
    // No resets the order to type order, and Yes keeps the present order.
    if (answer == AIAnswer::kNo)
      if (AIErr e = ResetMenuOrder(g); e != kNoErr) return e;
  }
  // The flag flips only after the confirmation and any reordering succeeded. A cancel or an
  // earlier failure returns with both the flag and the item text unchanged.
  g.menuOrderFixed = g.menuOrderFixed ? 0 : 1;
  return Menu()->SetItemText(g.menuOrderItem,
                             ToHostText(g.menuOrderFixed ? kMenuOrderTextFixed : kMenuOrderTextMoving).c_str());
}

AIErr ChooseSymbology(QaviGlobals& g, int type) {
  // type is -1 when TypeAtPosition found no type at the chosen position. Then, as without a
  // document, nothing happens.
  if (type < 0 || !RequireDocument()) return kNoErr;
  SwitchBarcodeType(static_cast<std::int16_t>(type), true);
  if (g.menuOrderFixed) return kNoErr;
  return MoveMenuItemToTop(static_cast<std::int16_t>(type));
}

// The barcode help opens at the shown panel's type, else at its index page.
AIErr ShowBarcodeHelpOfShownPanel(QAVI4Plugin& plugin, const QaviGlobals& g) {
  const bool shown = plugin.barcodeCtrlr && IsPanelShown(plugin.barcodeCtrlr->panel);
  const int type = g.currentBarcodeType;
  // Type topics are offset by one: type 0 opens topic 1.
  return ShowBarcodeHelp(shown && type >= 0 && type < kBarcodeTypeCount ? type + 1 : kHelpIndexTopic);
}

// The barcode preferences: the record replaced by the copy only when confirmed.
AIErr RunBarcodePrefs(QAVI4Plugin& plugin, QaviGlobals& g) {
  return RunPrefsOnWorkingCopy(plugin, [&](QAVIPrefsData* copy) {
    std::int32_t choice = -1;
    BCPrefsDialog dialog(copy, &choice);
    // choice is written through the pointer given to the dialog. Only 0 copies the edited working
    // copy over the plug-in's record and sets fallbackEncoding to 256.
    if (choice == 0) {
      *plugin.prefsData = *copy;
      g.fallbackEncoding = 256;
    }
    return choice;
  });
}

AIErr BarcodeCommand(QAVI4Plugin& plugin, QaviGlobals& g, AIMenuItemHandle item) {
  if (item == g.barcodePrefsItem) return RunBarcodePrefs(plugin, g);
  if (item == g.barcodeHelpItem) return ShowBarcodeHelpOfShownPanel(plugin, g);
  if (item == g.barcodeLicenceItem) return ShowBarcodeHelp(kBarcodeLicenseTopic);
  if (item == g.editSelectedItem) {
    if (RequireDocument()) EditSelectedBarcode();
    return kNoErr;
  }
  if (item == g.menuOrderItem) return ToggleMenuOrderFixed(g);
  // The item found is the one at position p, which is then translated to its type, because items
  // stand in menu order rather than type order.
  for (int p = 0; p < kBarcodeTypeCount; ++p)
    if (item == g.symbologyItems[static_cast<std::size_t>(p)]) return ChooseSymbology(g, TypeAtPosition(g, p));
  return kNoErr;
}

// Mode k of the data-merge panel: a second choice of the shown mode hides the panel (its
// controller stays); any other choice replaces the controller.
void ChooseKumihanMode(QAVI4Plugin& plugin, QaviGlobals& g, int k) {
  if (!RequireDocument()) return;
  if (plugin.kumihanCtrlr && IsPanelShown(plugin.kumihanCtrlr->panel) && k == g.currentKumihanMode) {
    HidePanelIfShown(plugin.kumihanPanel);
    return;
  }
  HideAndDestroyKumihanCtrlr(g.currentKumihanMode);
  g.currentKumihanMode = static_cast<std::int16_t>(k);
  plugin.kumihanCtrlr = CreateKumihanCtrlr(static_cast<std::int16_t>(k));
}

// The data-merge help opens at the shown mode, else at the text-width adjustment when its panel
// is shown, else at its index page.
AIErr ShowKumihanHelpOfShownPanel(QAVI4Plugin& plugin, const QaviGlobals& g) {
  const int mode = g.currentKumihanMode;
  if (plugin.kumihanCtrlr && IsPanelShown(plugin.kumihanCtrlr->panel) && mode >= 0 && mode < kKumihanModeCount)
    return ShowKumihanHelp(mode + 1);
  if (plugin.textAdjustCtrlr && IsPanelShown(plugin.textAdjustCtrlr->panel))
    return ShowKumihanHelp(kKumihanTextAdjustTopic);
  return ShowKumihanHelp(kHelpIndexTopic);
}

// The data-merge preferences ("環境設定..." of the data-merge menu).
AIErr RunKumihanPrefs(QAVI4Plugin& plugin) {
  return RunPrefsOnWorkingCopy(plugin, [&](QAVIPrefsData* copy) {
    KHPrefsDialog holder(plugin.prefsData, copy);
    return RunKumihanPrefsDialog(holder);
  });
}

AIErr KumihanCommand(QAVI4Plugin& plugin, QaviGlobals& g, AIMenuItemHandle item) {
  if (item == g.kumihanPrefsItem) return RunKumihanPrefs(plugin);
  if (item == g.kumihanHelpItem) return ShowKumihanHelpOfShownPanel(plugin, g);
  if (item == g.kumihanLicenceItem) return ShowKumihanHelp(kKumihanLicenseTopic);
  for (int k = 0; k < kKumihanModeCount; ++k)
    if (item == g.modeItems[static_cast<std::size_t>(k)]) ChooseKumihanMode(plugin, g, k);
  if (item == g.textAdjustItem && RequireDocument() && plugin.textAdjustCtrlr)
    return plugin.textAdjustCtrlr->ShowPanel(!IsPanelShown(plugin.textAdjustCtrlr->panel), nullptr);
  return kNoErr;
}

void CheckKumihanMenuItems(QAVI4Plugin& plugin, const QaviGlobals& g) {
  const bool kumihanShown = plugin.kumihanCtrlr && IsPanelShown(plugin.kumihanCtrlr->panel);
  for (int k = 0; k < kKumihanModeCount; ++k)
    CheckMenuItem(g.modeItems[static_cast<std::size_t>(k)], kumihanShown && k == g.currentKumihanMode);
  CheckMenuItem(g.textAdjustItem, plugin.textAdjustCtrlr && IsPanelShown(plugin.textAdjustCtrlr->panel));
}

}  // namespace

void CheckMenuItem(AIMenuItemHandle item, bool on) {
  if (item) Menu()->CheckItem(item, on);
}

AIErr HandleModuleMenuCommand(QAVI4Plugin& plugin, AIMenuMessage* message) {
  if (!message || !gQaviGlobals) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  // A zero flag means first use has not yet completed, so this command only triggers it.
  if (g.firstUseDone == 0) {
    const AIErr e = LazyInitialize(&plugin, plugin.PluginRef());
    // On failure the flag is put back to 0 so that the next command tries first use again. Kept
    // copies are offered only after a success.
    if (e != kNoErr) g.firstUseDone = 0;
    // Templates whose file a stopped run kept a copy of are offered it back.
    if (e == kNoErr && g.firstUseDone != 0)
      OfferKeptTemplateCopies(true);
    // The command that triggered first use is not carried out: the user chooses it again.
    return e;
  }
  const AIErr e = BarcodeCommand(plugin, g, message->menuItem);
  if (e != kNoErr) return e;
  return KumihanCommand(plugin, g, message->menuItem);
}

AIErr EditSelectedBarcode() {
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  const std::uint16_t type = FindSelectedBarcodeType();
  // With no selected barcode, the panel and the menu order stay as they are.
  if (type == kNoBarcodeType) return kNoErr;
  // Passing false means a shown panel of the same type is shown again rather than hidden, unlike a
  // choice from the menu.
  SwitchBarcodeType(static_cast<std::int16_t>(type), false);
  if (gQaviGlobals->menuOrderFixed) return kNoErr;
  return MoveMenuItemToTop(static_cast<std::int16_t>(type));
}

AIErr UpdateModuleMenuItems(QAVI4Plugin& plugin, AIMenuMessage*) {
  if (!gQaviGlobals) return kNoErr;
  const QaviGlobals& g = *gQaviGlobals;
  const bool barcodeShown = plugin.barcodeCtrlr && IsPanelShown(plugin.barcodeCtrlr->panel);
  for (int p = 0; p < kBarcodeTypeCount; ++p)
    CheckMenuItem(g.symbologyItems[static_cast<std::size_t>(p)], barcodeShown && TypeAtPosition(g, p) == g.currentBarcodeType);
  CheckKumihanMenuItems(plugin, g);
  return kNoErr;
}
