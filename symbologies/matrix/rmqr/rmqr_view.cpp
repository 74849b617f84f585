/*
 * Implements the rMQR panel on the shared QR-family view. Showing copies the block into the
 * module's panel record, restores the data and runs the controller's check. Applying reads the
 * controls back into that record and lets the controller check and store it. Both paths end by
 * showing the check's verdict and usage text. The strategy list is enabled only while the version
 * list is on its first, automatic item.
 */
#include "symbologies/matrix/rmqr/rmqr_view.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/panel/data_fault.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "symbologies/matrix/qr_family/qr_family_view_impl.h"

// Explicit instantiation of the shared view template for the rMQR block; its bodies come from
// qr_family_view_impl.h.
template class QrFamilyView<RmqrParams>;

namespace rmqr_view_lists {

constexpr const char16_t* kRmqrLevelItems[] = {u"M (15%)", u"H (30%)"};
constexpr const char16_t* kRmqrStrategyItems[] = {u"高さを最小に", u"幅を最小に", u"面積を最小に", u"許容量を最小に"};
constexpr int kRmqrVersionSeparator = 1;  // selects R7x43 instead
// Item 0 is automatic, item 1 the "-" separator, and version 1 is item 2; ShowPanelData adds this
// offset of 2 to the requested version.
constexpr int kRmqrFirstVersionItem = 2;

}  // namespace rmqr_view_lists

rMQRViewController::rMQRViewController(rMQRCtrlr* c, ui::WindowRef parent)
    : QrFamilyView(rmqr_ids::kTemplate, parent, c) {
  DoDataExchange();
}

void rMQRViewController::FillComboLists() {
  QrFamilyView::FillComboLists();
  FillList(Item(rmqr_ids::kLevel), rmqr_view_lists::kRmqrLevelItems);
  FillList(Item(rmqr_ids::kStrategy), rmqr_view_lists::kRmqrStrategyItems);
  if (ui::WindowRef versions = Item(rmqr_ids::kVersion)) {
    ui::ResetContent(versions);
    ui::AddItem(versions, u"自動判別（推奨）");
    ui::AddItem(versions, u"-");
    // Version v lands at list index v + 1, after the two fixed items.
    for (int version = 1; version <= kRmqrVersionCount; ++version)
      ui::AddItem(versions, ToHostText(RmqrVersionName(version)));
  }
}

void rMQRViewController::ShowPanelData() {
  RmqrParams& p = Block();
  RmqrPanelData& r = ModuleRmqrPanelData();
  r.levelIndex = p.level;
  r.versionIndex = static_cast<std::int16_t>(p.requestedVersion + 2);
  r.strategyIndex = p.versionOrder;
  // The mode list also has two leading items, so its index is offset by 2.
  r.modeIndex = static_cast<std::int16_t>(p.modeChoice + 2);
  r.gs1 = p.gs1;
  r.lineBreakPerAi = p.lineBreakPerAi;
  std::copy(std::begin(p.excluded), std::end(p.excluded), std::begin(r.excluded));
  // The copy can fill the whole field, so the last byte is forced to a terminator before the
  // record is used as a C string.
  r.excluded[sizeof r.excluded - 1] = '\0';
  r.lineEndIndex = p.lineEndCode;
  // The data are rebuilt from the entered data before the record copies them, so the panel shows
  // what the restore produced.
  RestoreQrFamilyData(p.data, p.enteredData);
  // strnlen stops at the field's size, so the copy stays within an unterminated buffer.
  r.dataText.assign(p.data, strnlen(p.data, sizeof p.data));
  // The check fills the usage text; a result of 0 means the data fit.
  const bool fits = Rmqr().CheckPanelData(true, r.usageText) == 0;

  ui::SetCurSel(Item(rmqr_ids::kLevel), r.levelIndex);
  ui::SetCurSel(Item(rmqr_ids::kVersion), r.versionIndex);
  ui::SetCurSel(Item(rmqr_ids::kStrategy), r.strategyIndex);
  ui::Enable(Item(rmqr_ids::kStrategy), r.versionIndex == 0);
  UpdateModeListItem();
  ui::SetCurSel(Item(rmqr_ids::kMode), r.modeIndex);
  ShowSharedPanelData(r.dataText, r.gs1 != 0, r.lineBreakPerAi != 0, {r.excluded, strnlen(r.excluded, sizeof r.excluded)},
                      r.lineEndIndex, {r.usageText, strnlen(r.usageText, sizeof r.usageText)}, fits);
}

void rMQRViewController::ApplyPanelChanges() {
  using namespace rmqr_view_lists;
  RmqrPanelData& r = ModuleRmqrPanelData();
  // An over-long excluded field is refused before anything is read, so the record keeps its
  // earlier values.
  if (!FieldFitsOrRefuse(rmqr_ids::kExcluded, sizeof r.excluded - 1, kExcludedFieldName, rmqr_ids::kUsage)) return;
  r.dataText = ReadDataText();
  // Selections outside the list's range are brought to its nearest end (0-1 here, 0-3 for the
  // strategy).
  r.levelIndex = static_cast<std::int16_t>(std::clamp(ui::GetCurSel(Item(rmqr_ids::kLevel)), 0, 1));
  r.versionIndex = static_cast<std::int16_t>(ChosenItem(rmqr_ids::kVersion, kRmqrVersionSeparator, kRmqrFirstVersionItem));
  r.strategyIndex = static_cast<std::int16_t>(std::clamp(ui::GetCurSel(Item(rmqr_ids::kStrategy)), 0, 3));
  r.modeIndex = static_cast<std::int16_t>(ChosenItem(rmqr_ids::kMode, kQrFamilyModeSeparator, kQrFamilyFirstModeAfterSeparator));
  r.gs1 = IsChecked(Item(rmqr_ids::kGs1)) ? 1 : 0;
  ReadExcluded(r.excluded);
  ui::Enable(Item(rmqr_ids::kStrategy), r.versionIndex == 0);

  bool rewritten = false;
  const bool fits = Rmqr().ApplyPanelData(r, &rewritten) == 0;
  // The mode list is refreshed and reselected after the check, since the check can change the
  // record's mode index.
  UpdateModeListItem();
  ui::SetCurSel(Item(rmqr_ids::kMode), r.modeIndex);
  // The excluded characters are shown from the block, as the check stored them, not as typed.
  const RmqrParams& p = Block();
  ShowCheckResult(fits, rewritten, r.dataText, {p.excluded, strnlen(p.excluded, sizeof p.excluded)},
                  {r.usageText, strnlen(r.usageText, sizeof r.usageText)});
}

ui::Dialog* NewRmqrView(rMQRCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new rMQRViewController(ctrlr, panelWindow);
  // When the dialog cannot be created, the object is freed here and the caller gets null.
  if (!view->Create()) {
    delete view;
    return nullptr;
  }
  return view;
}
