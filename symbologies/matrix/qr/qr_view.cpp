/*
 * Runs the QR Code panel on top of the shared QR-family view: it fills the model, level, version,
 * parts, columns and mask lists, shows the module's QRPanelData record in them, and reads them
 * back into that record before the controller checks it. The version list holds 16 items under
 * Model 1 and 42 under Model 2, and it is grown or cut whenever the model changes. Model, column
 * and logo guide changes go through ApplyPanelChanges, which resets the mask to automatic. A mask
 * choice on its own only writes the block and the record and then regenerates. Commands this panel
 * does not handle fall through to the family view.
 */
#include "symbologies/matrix/qr/qr_view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>

#include "barcode/panel/data_fault.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"
#include "symbologies/matrix/qr_family/qr_family_view_impl.h"

// Explicit instantiation, so the QrFamilyView member definitions from the impl header are compiled
// for QrParams in this file.
template class QrFamilyView<QrParams>;

namespace qr_view_lists {

constexpr const char16_t* kQrModelItems[] = {u"モデル１（非推奨）", u"モデル２"};
constexpr const char16_t* kQrLevelItems[] = {u"L (7%)", u"M (15%) - 標準", u"Q (25%)", u"H (30%)"};
constexpr const char16_t* kQrMaskItems[] = {u"自動判別（推奨）", u"-", u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7"};
// The automatic item and the separator, plus versions 1 to 14 (Model 1) or 1 to 40 (Model 2);
// FillVersionList recognises which list is present only by these exact counts.
constexpr int kQrModel1VersionItems = 2 + 14, kQrModel2VersionItems = 2 + 40;
// Index of "H (30%)" in kQrLevelItems; it is compared with both the level list index and the
// block's level.
constexpr int kQrLevelH = 3;
// Index of the "-" item, which sits right after the automatic item in each of these lists.
constexpr int kQrSeparatorItem = 1;  // in the version, parts and mask lists

// "自動判別（推奨: 最小）", "-", then the numbers first to last.
std::vector<std::u16string> QrNumberedItems(int first, int last) {
  std::vector<std::u16string> items;
  // Each number becomes its decimal text in host form, so QrNumberedItems(2, 16) yields 15 items,
  // "2" to "16".
  for (int n = first; n <= last; ++n) items.push_back(ToHostText(std::to_string(n)));
  return items;
}

void AddQrItems(ui::WindowRef list, const std::vector<std::u16string>& items) {
  for (const std::u16string& item : items) ui::AddItem(list, item);
}

}  // namespace qr_view_lists

QRViewController::QRViewController(QRCtrlr* c, ui::WindowRef parent) : QrFamilyView(qr_ids::kTemplate, parent, c) {
  // Runs in the constructor so the controls are bound before any fill or show call uses Item().
  DoDataExchange();
}

void QRViewController::FillComboLists() {
  using namespace qr_view_lists;
  // The family lists are filled first; every list below is cleared before filling, so refilling
  // never duplicates items.
  QrFamilyView::FillComboLists();
  FillList(Item(qr_ids::kModel), kQrModelItems);
  FillList(Item(qr_ids::kLevel), kQrLevelItems);
  if (ui::WindowRef versions = Item(qr_ids::kVersion)) {
    ui::ResetContent(versions);
    ui::AddItem(versions, u"自動判別（推奨: 最小）");
    ui::AddItem(versions, u"-");
    // The version list always starts in its Model 1 form with 16 items; ShowPanelData and
    // OnModelChosen extend it when Model 2 is chosen.
    AddQrItems(versions, QrNumberedItems(1, 14));
  }
  if (ui::WindowRef parts = Item(qr_ids::kParts)) {
    ui::ResetContent(parts);
    ui::AddItem(parts, u"自動判別（推奨: 最小）");
    ui::AddItem(parts, u"-");
    // Index 2 is one part, and indices 3 to 17 hold "2" to "16", so index minus one is the part
    // count from index 2 upward.
    ui::AddItem(parts, u"1（分割しない）");
    AddQrItems(parts, QrNumberedItems(2, 16));
  }
  if (ui::WindowRef columns = Item(qr_ids::kColumns)) {
    ui::ResetContent(columns);
    // Index n holds the count n + 1 for n from 0 to 15, and the automatic item is index 16.
    AddQrItems(columns, QrNumberedItems(1, 16));
    ui::AddItem(columns, u"自動");
  }
  FillList(Item(qr_ids::kMask), kQrMaskItems);
}

void QRViewController::FillVersionList(bool model2) {
  using namespace qr_view_lists;
  ui::WindowRef list = Item(qr_ids::kVersion);
  if (!list) return;
  const int count = ui::GetCount(list);
  // From 16 items, "15" to "40" are appended, giving 42. Any other count, including a list already
  // in the wanted form, is left alone.
  if (model2 && count == kQrModel1VersionItems) {
    AddQrItems(list, QrNumberedItems(15, 40));
  } else if (!model2 && count == kQrModel2VersionItems) {
    // Deleting from the end down to index 16 keeps the indices of the items still to be deleted
    // valid.
    for (int item = count - 1; item >= kQrModel1VersionItems; --item) ui::DeleteItem(list, item);
  }
}

// ---- showing the block

void QRViewController::ShowLogoGuide() {
  const QrParams& p = Block();
  // The box is enabled only at level H, and it shows as checked only when it is enabled and the
  // block's flag is set.
  const bool levelH = p.level == qr_view_lists::kQrLevelH;
  ui::Enable(Item(qr_ids::kLogoGuide), levelH);
  SetChecked(Item(qr_ids::kLogoGuide), levelH && p.logoGuide != 0);
}

void QRViewController::ShowPanelData() {
  QRPanelData& r = ModuleQrPanelData();
  // A zero return from the controller means the data fits; that answer is passed on to
  // ShowSharedPanelData.
  const bool fits = Qr().GetPanelData(r) == 0;
  ui::SetCurSel(Item(qr_ids::kModel), r.modelIndex);
  // Index 1 is Model 2. The list must have its 42 items before the version selection is set, or an
  // index above 15 would have no item to select.
  FillVersionList(r.modelIndex == 1);
  ui::SetCurSel(Item(qr_ids::kLevel), r.levelIndex);
  ui::SetCurSel(Item(qr_ids::kVersion), r.versionIndex);
  // The mode list is updated before its selection is set, so modeIndex refers to the list as it
  // now stands.
  UpdateModeListItem();
  ui::SetCurSel(Item(qr_ids::kMode), r.modeIndex);
  ui::SetCurSel(Item(qr_ids::kParts), r.partsIndex);
  ui::SetCurSel(Item(qr_ids::kColumns), r.columnsIndex);
  ui::SetCurSel(Item(qr_ids::kMask), r.maskIndex);
  // strnlen is bounded by each array's size, so a field filled to its end without a terminating
  // zero is still read only within its array.
  ShowSharedPanelData(r.dataText, r.gs1 != 0, r.lineBreakPerAi != 0, {r.excluded, strnlen(r.excluded, sizeof r.excluded)},
                      r.lineEndIndex, {r.usageText, strnlen(r.usageText, sizeof r.usageText)}, fits);
}

void QRViewController::RefreshFromParams() {
  QrFamilyView::RefreshFromParams();
  // ShowLogoGuide reads Block(), so it runs only while a controller with parameters is attached.
  if (ctrlr && ctrlr->params) ShowLogoGuide();
}

// ---- the data check

void QRViewController::ApplyPanelChanges() {
  using namespace qr_view_lists;
  QRPanelData& r = ModuleQrPanelData();
  QrParams& p = Block();
  // The limit leaves one byte of r.excluded for the terminating zero; when the field is too long,
  // nothing in the record or block is changed.
  if (!FieldFitsOrRefuse(qr_family_ids::kExcluded, sizeof r.excluded - 1, kExcludedFieldName, qr_family_ids::kUsage))
    return;
  // 1. The data and the lists; a chosen separator moves to the item after it.
  r.dataText = ReadDataText();
  // GetCurSel gives -1 when nothing is chosen; clamping maps that to Model 1 or level L instead of
  // writing a negative index.
  r.modelIndex = static_cast<std::int16_t>(std::clamp(ui::GetCurSel(Item(qr_ids::kModel)), 0, 1));
  r.levelIndex = static_cast<std::int16_t>(std::clamp(ui::GetCurSel(Item(qr_ids::kLevel)), 0, 3));
  r.versionIndex = static_cast<std::int16_t>(ChosenItem(qr_ids::kVersion, kQrSeparatorItem, 2));
  r.modeIndex = static_cast<std::int16_t>(ChosenItem(qr_ids::kMode, kQrFamilyModeSeparator, kQrFamilyFirstModeAfterSeparator));
  r.partsIndex = static_cast<std::int16_t>(ChosenItem(qr_ids::kParts, kQrSeparatorItem, 2));
  // 2. The logo guide belongs to level H.
  if (r.levelIndex != kQrLevelH) p.logoGuide = 0;
  // p.level must be written before ShowLogoGuide, which reads the level from the block rather than
  // from the list.
  p.level = r.levelIndex;
  ShowLogoGuide();
  // 3. GS1, the excluded characters and the columns; the data format kind stays the block's.
  r.gs1 = IsChecked(Item(qr_ids::kGs1)) ? 1 : 0;
  ReadExcluded(r.excluded);
  r.dataFormatKind = p.dataFormatKind;
  const int columns = ui::GetCurSel(Item(qr_ids::kColumns));
  // With no column selection the block's count is used. For example, p.columns 4 gives index 3,
  // the item "4".
  r.columnsIndex = static_cast<std::int16_t>(columns < 0 ? p.columns - 1 : columns);
  // 4. Every refresh sets a chosen mask back to automatic.
  r.maskIndex = 0;
  // The record and the list are reset together, so the index the controller receives matches what
  // the panel shows.
  ui::SetCurSel(Item(qr_ids::kMask), 0);
  // 5. The controller's check.
  bool rewritten = false;
  // The controller may change the record during its check, for example modeIndex, and it reports
  // through rewritten whether it changed the data.
  const bool fits = Qr().ApplyPanelData(r, &rewritten) == 0;
  UpdateModeListItem();
  // The mode list and its selection are refreshed after the check, because the controller may have
  // chosen a different mode.
  ui::SetCurSel(Item(qr_ids::kMode), r.modeIndex);
  // 6 and 7. The answer shown; live regenerates data that fit.
  ShowCheckResult(fits, rewritten, r.dataText, {p.excluded, strnlen(p.excluded, sizeof p.excluded)},
                  {r.usageText, strnlen(r.usageText, sizeof r.usageText)});
}

// ---- handlers

void QRViewController::OnModelChosen() {
  QrParams& p = Block();
  const int item = ui::GetCurSel(Item(qr_ids::kModel));
  // A selection of -1 (nothing chosen) leaves the block unchanged.
  if (item < 0) return;
  // The question is asked only when moving from Model 2 (p.model 1) to Model 1. If it is declined,
  // the list goes back to Model 2 and the block is not touched.
  if (item == 0 && p.model == 1 && !AskYesNoQuestion(kQrModel1Question)) {
    ui::SetCurSel(Item(qr_ids::kModel), 1);
    return;
  }
  p.model = static_cast<std::int16_t>(item);
  FillVersionList(item == 1);
  // Adding 2 skips the automatic item and the separator; the stored version of the newly chosen
  // model is selected.
  ui::SetCurSel(Item(qr_ids::kVersion), (item == 0 ? p.model1Version : p.model2Version) + 2);
  ApplyPanelChanges();
}

void QRViewController::OnMaskChosen() {
  ui::WindowRef list = Item(qr_ids::kMask);
  // A chosen separator moves on to item 2. The mask is the item minus 2, so item 5 stores mask 3
  // and item 9 stores mask 7.
  const int item = ChosenItem(qr_ids::kMask, qr_view_lists::kQrSeparatorItem, 2);
  if (!list || item < 0) return;
  Block().mask = static_cast<std::int16_t>(item - 2);
  ModuleQrPanelData().maskIndex = static_cast<std::int16_t>(item);
  // ApplyPanelChanges is avoided here, because it would set the mask just chosen back to
  // automatic.
  RegenerateIfLive();
}

void QRViewController::OnLogoGuideClicked() {
  const bool on = IsChecked(Item(qr_ids::kLogoGuide));
  // The flag is written before ApplyPanelChanges, which clears it again unless the level is H.
  Block().logoGuide = on ? 1 : 0;
  if (on) ShowInformationUnlessSilenced(kQrLogoGuideInformation, kQrLogoGuideWarningKey);
  ApplyPanelChanges();
}

void QRViewController::OnCommand(int id, ui::Notification code) {
  // Without parameters, no command reaches this panel's handlers or the base class.
  if (!ctrlr || !ctrlr->params) return;
  using N = ui::Notification;
  switch (id) {
    case qr_ids::kModel:
      if (code == N::kSelChange) OnModelChosen();
      return;
    case qr_ids::kColumns:
      if (code == N::kSelChange) ApplyPanelChanges();
      return;
    case qr_ids::kMask:
      if (code == N::kSelChange) OnMaskChosen();
      return;
    case qr_ids::kLogoGuide:
      if (code == N::kClicked) OnLogoGuideClicked();
      return;
    default: break;
  }
  // Only ids not handled above reach the family view; handled ids return even when the
  // notification is ignored.
  QrFamilyView::OnCommand(id, code);
}

ui::Dialog* NewQrView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new QRViewController(static_cast<QRCtrlr*>(ctrlr), panelWindow);
  // If creating the dialog window fails, the view is deleted here and null is returned, so no
  // half-made view escapes.
  if (!view->Create()) {
    delete view;
    return nullptr;
  }
  return view;
}
