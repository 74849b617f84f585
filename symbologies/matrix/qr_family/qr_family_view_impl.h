// The member definitions of the QR-family panel view. Each panel's view file includes them and
// instantiates the view for its block, so that this layer names no symbology's block.
#pragma once
#include "symbologies/matrix/qr_family/qr_family_view.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <iterator>
#include <string>

#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"
#include "symbologies/matrix/qr_family/qr_family_params.h"

namespace qr_family_view {

// The control ids handed to the shared panel base. Aggregate initialization binds them in the
// member order of QrFamilyPanelIds, so swapping two entries swaps which control each role
// addresses.
constexpr QrFamilyPanelIds kQrFamilyPanelIds = {
    qr_family_ids::kData,         qr_family_ids::kControlCodes,     qr_family_ids::kModuleSize,
    qr_family_ids::kQuietZone,    qr_family_ids::kCorrection,       qr_family_ids::kCorrectionSpin,
    qr_family_ids::kModuleShape,  qr_family_ids::kLineEnd,          qr_family_ids::kTextShown,
    qr_family_ids::kOutlineText,  qr_family_ids::kFont,             qr_family_ids::kFontSize,
    qr_family_ids::kFontSizeSpin, qr_family_ids::kStandardTextSize, qr_family_ids::kPlacement,
    qr_family_ids::kTracking,     qr_family_ids::kTrackingSpin,     qr_family_ids::kHorizontalScale,
    qr_family_ids::kHorizontalScaleSpin, qr_family_ids::kOffsetX,   qr_family_ids::kOffsetY,
    qr_family_ids::kLive,         qr_family_ids::kCreate,           1950};

// The spin controls that StartPanel sets up. Module size, quiet zone, correction, offsets and line
// spacing are stepped in OnMessage below. Font size, tracking and horizontal scale fall through to
// the base class.
constexpr int kQrFamilySpins[] = {qr_family_ids::kModuleSizeSpin, qr_family_ids::kQuietZoneSpin, qr_family_ids::kCorrectionSpin,
                                  qr_family_ids::kFontSizeSpin,   qr_family_ids::kTrackingSpin,  qr_family_ids::kHorizontalScaleSpin,
                                  qr_family_ids::kOffsetXSpin,    qr_family_ids::kOffsetYSpin,   qr_family_ids::kLineSpacingSpin};

// Line spacing in percent.
constexpr double kQrFamilyMinLineSpacing = 2, kQrFamilyMaxLineSpacing = 10000;

}  // namespace qr_family_view

// Keeps no state of its own; the block type P is reached only through Block() and Ctrlr().
template <class P>
QrFamilyView<P>::QrFamilyView(int templateId, ui::WindowRef parent, QrFamilyCtrlr<P>* c)
    : QrFamilyPanel(templateId, parent, c, qr_family_view::kQrFamilyPanelIds) {}

template <class P>
void QrFamilyView<P>::DoDataExchange() {
  // Only the shared controls are bound here; the QR-family fields are shown and read by hand in
  // the methods below.
  BindSharedControls();
}

// ---- start

template <class P>
bool QrFamilyView<P>::OnInitDialog() {
  // StartPanel must run first so its controls exist when the values are shown. The result returned
  // is StartPanel's, whatever the refresh does.
  const bool result = StartPanel(qr_family_view::kQrFamilySpins);
  RefreshFromParams();
  return result;
}

template <class P>
void QrFamilyView<P>::FillComboLists() {
  FillList(Item(qr_family_ids::kMode), kQrFamilyModeItems);
  FillList(Item(qr_family_ids::kControlCodes), kControlCodeItems);
  FillList(Item(qr_family_ids::kLineEnd), kQrFamilyLineEndItems);
  FillList(Item(qr_family_ids::kPlacement), kMatrixPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kModulesAndTextColorItems);
  FillList(Item(qr_family_ids::kModuleShape), kModuleShapeItems);
}

// ---- showing the block

template <class P>
void QrFamilyView<P>::ShowSymbolSize() {
  // Zero-filled, so the buffer holds an empty text unless FormatSymbolSize writes one.
  char text[kQrSizeTextBytes] = {};
  Ctrlr().FormatSymbolSize(text);
  ShowText(qr_family_ids::kSymbolSize, text);
  // The spin acceleration is reset to the current ruler unit each time the size is shown, so it
  // follows a unit change.
  SetSpinAcceleration(Item(qr_family_ids::kModuleSizeSpin), RulerUnit());
}

template <class P>
void QrFamilyView<P>::UpdateModeListItem() {
  qr_family::ShowEitherModeEncoding(Item(qr_family_ids::kMode), Block().modeChoice, Block().effectiveMode);
}

template <class P>
void QrFamilyView<P>::UpdateTextControls() {
  // Line break needs GS1, and the line spacing controls need both boxes checked. For example, with
  // GS1 off and line break still checked, all of them are disabled.
  const bool gs1 = IsChecked(Item(qr_family_ids::kGs1));
  ui::Enable(Item(qr_family_ids::kLineBreak), gs1);
  const bool spacing = gs1 && IsChecked(Item(qr_family_ids::kLineBreak));
  // Every control id from kLineSpacingLabel to kLineSpacingSpin inclusive is enabled together, so
  // these ids must stay contiguous and hold only the line spacing controls.
  for (int id = qr_family_ids::kLineSpacingLabel; id <= qr_family_ids::kLineSpacingSpin; ++id) ui::Enable(Item(id), spacing);
}

template <class P>
void QrFamilyView<P>::ShowExcluded(std::string_view excluded, bool gs1) {
  ShowText(qr_family_ids::kExcluded, excluded);
  // The space note follows the text whether or not GS1 is on; only the enabling below depends on
  // GS1.
  ui::Show(Item(qr_family_ids::kSpaceNote), excluded.find(' ') != std::string_view::npos);
  for (const int id : {qr_family_ids::kExcludedLabel, qr_family_ids::kExcluded, qr_family_ids::kSpaceNote}) ui::Enable(Item(id), gs1);
}

template <class P>
void QrFamilyView<P>::ShowSharedPanelData(std::string_view data, bool gs1, bool lineBreak, std::string_view excluded,
                                          int lineEnd, std::string_view usage, bool fits) {
  ShowText(qr_family_ids::kData, data);
  SetChecked(Item(qr_family_ids::kGs1), gs1);
  SetChecked(Item(qr_family_ids::kLineBreak), lineBreak);
  // Control-code insertion is offered only for non-GS1 data.
  ui::Enable(Item(qr_family_ids::kControlCodes), !gs1);
  ShowExcluded(excluded, gs1);
  ui::SetCurSel(Item(qr_family_ids::kLineEnd), lineEnd);
  ShowText(qr_family_ids::kUsage, usage);
  ShowSymbolSize();
  EnableCreateButton(fits);
}

template <class P>
void QrFamilyView<P>::RefreshFromParams() {
  // The base refresh runs even without a controller. The QR-family fields are filled only when
  // there are both a controller and params.
  BarcodeViewController::RefreshFromParams();
  if (!ctrlr || !ctrlr->params) return;
  P& p = Block();
  Ctrlr().ResolveTextStyle();
  ShowPanelData();
  ShowSharedFields(p);
  // Line spacing is stored as a fraction and shown in percent, so 1.2 appears as 120.
  SetWindowReal(p.lineSpacing * 100, Item(qr_family_ids::kLineSpacing));
  // Runs last because it reads the GS1 and line break boxes that the refresh has just set.
  UpdateTextControls();
}

// ---- the data check

template <class P>
std::string QrFamilyView<P>::ReadDataText() const {
  ui::WindowRef edit = Item(qr_family_ids::kData);
  // With no data edit control, the text is empty rather than an error.
  return edit ? FromHostText(ui::GetText(edit)) : std::string();
}

template <class P>
void QrFamilyView<P>::ReadExcluded(std::span<char> out) const {
  // The whole span is cleared first, so any bytes the read leaves unwritten stay zero and the text
  // ends inside the buffer.
  std::fill(out.begin(), out.end(), '\0');
  GetWindowTextUtf8(Item(qr_family_ids::kExcluded), out);
}

template <class P>
int QrFamilyView<P>::ChosenItem(int listId, int separator, int next) {
  return qr_family::ChosenListItem(Item(listId), separator, next);
}

template <class P>
void QrFamilyView<P>::ShowCheckResult(bool fits, bool rewritten, std::string_view data, std::string_view excluded,
                                      std::string_view usage) {
  if (rewritten) {
    // The display form replaces the typed text; the caret goes behind it.
    ShowText(qr_family_ids::kData, data);
    ui::WindowRef edit = Item(qr_family_ids::kData);
    // The caret offset is measured on the host's text as read back from the control, not on the
    // UTF-8 data passed in. The same pair is kept in selection.
    const auto end = static_cast<std::int32_t>(edit ? ui::GetText(edit).size() : 0);
    if (edit) ui::SetSelection(edit, end, end);
    selection = {end, end};
  }
  ShowExcluded(excluded, IsChecked(Item(qr_family_ids::kGs1)));
  ShowText(qr_family_ids::kUsage, usage);
  ShowSymbolSize();
  EnableCreateButton(fits);
  // Regeneration runs only when the data fit; otherwise only the usage, the size and the disabled
  // Create button change.
  if (fits) RegenerateIfLive();
}

// ---- handlers

template <class P>
void QrFamilyView<P>::OnGs1Clicked() {
  ui::WindowRef box = Item(qr_family_ids::kGs1);
  const bool on = IsChecked(box);
  // The box is already toggled when this runs. Declining the question puts it back and changes
  // nothing else.
  if (!AskYesNoQuestion(on ? Gs1OnQuestion() : Gs1OffQuestion())) {
    SetChecked(box, !on);
    return;
  }
  // The initial settings of the new kind, its sample data among them (the reader keeps the flag),
  // settled with the selected symbol's data; applying nothing leaves the kind as it was.
  if (!Ctrlr().SwitchToModeInitialSettings([&] { Block().gs1 = on ? 1 : 0; })) {
    SetChecked(box, !on);
    return;
  }
  ui::Enable(Item(qr_family_ids::kControlCodes), !on);
  UpdateTextControls();
  ApplyPanelChanges();
}

template <class P>
void QrFamilyView<P>::OnModuleSizeDone() {
  // The size is checked again only when TakeLength accepts a length within the module limits.
  if (TakeLength(qr_family_ids::kModuleSize, Block().moduleSize, kMinMatrixModulePt, kQrPanelMaxLengthPt,
                 kMatrixModuleRefusal))
    CheckSizeChange();
}

template <class P>
void QrFamilyView<P>::CheckSizeChange() {
  char usage[kQrUsageTextBytes] = {};
  // CheckPanelData returns 0 when the data fit. The usage text is shown either way.
  const bool fits = Ctrlr().CheckPanelData(true, usage) == 0;
  ShowText(qr_family_ids::kUsage, usage);
  ShowSymbolSize();
  EnableCreateButton(fits);
  if (fits) RegenerateIfLive();
}

template <class P>
void QrFamilyView<P>::OnQuietZoneDone() {
  P& p = Block();
  const double typed = ReadEditNumber(Item(qr_family_ids::kQuietZone), FieldUnit::kWhole);
  if (std::isfinite(typed))
    p.quietZone = static_cast<std::int16_t>(std::clamp(std::round(typed), 0.0, double{kQrMaxQuietZone}));
  // The field is always rewritten, so rejected or clamped input is replaced by the stored value.
  SetWindowInteger(p.quietZone, Item(qr_family_ids::kQuietZone));
  if (std::isfinite(typed))
    CheckSizeChange();
  else
    ShowSymbolSize();
}

template <class P>
void QrFamilyView<P>::OnLineSpacingDone() {
  P& p = Block();
  const double typed = ReadEditNumber(Item(qr_family_ids::kLineSpacing), FieldUnit::kPercent);
  // Percent is clamped to the range 2 to 10000, then stored as a fraction: 150 becomes 1.5, and 1
  // becomes 0.02.
  if (std::isfinite(typed)) p.lineSpacing = std::clamp(typed, qr_family_view::kQrFamilyMinLineSpacing, qr_family_view::kQrFamilyMaxLineSpacing) / 100;
  SetWindowReal(p.lineSpacing * 100, Item(qr_family_ids::kLineSpacing));
  if (std::isfinite(typed)) RegenerateIfLive();
}

template <class P>
void QrFamilyView<P>::OnCommand(int id, ui::Notification code) {
  if (!ctrlr || !ctrlr->params) return;
  // The data edit is handled first, then the shared controls; the switch sees only ids that
  // neither of them took.
  if (HandleDataEdit(id, qr_family_ids::kData, code, [this] { ApplyPanelChanges(); })) return;
  if (HandleSharedCommand(Block(), id, code)) return;
  using N = ui::Notification;
  switch (id) {
    case qr_family_ids::kExcluded:
      if (code == N::kKillFocus) ApplyPanelChanges();
      return;
    case qr_family_ids::kLevel:
    case qr_family_ids::kVersion:
    case qr_family_ids::kMode:
    case qr_family_ids::kPartsOrStrategy:
      if (code == N::kSelChange) ApplyPanelChanges();
      return;
    case qr_family_ids::kGs1:
      if (code == N::kClicked) OnGs1Clicked();
      return;
    case qr_family_ids::kControlCodes:
      if (code == N::kSelChange) {
        InsertControlCode(qr_family_ids::kData, TakeInsertItem(id));
        // Focus goes back to the data edit so typing continues after the inserted code.
        if (ui::WindowRef edit = Item(qr_family_ids::kData)) ui::SetFocus(edit);
      }
      return;
    case qr_family_ids::kLineEnd:
      if (code == N::kSelChange) {
        const int item = ui::GetCurSel(Item(id));
        // Only the three line-end codes 0 to 2 are stored. Any other selection, including none
        // (-1), leaves the code unchanged, and nothing is regenerated.
        if (item >= 0 && item <= 2) Block().lineEndCode = static_cast<std::int16_t>(item);
      }
      return;
    case qr_family_ids::kModuleSize:
      if (code == N::kKillFocus) {
        OnModuleSizeDone();
        // Runs after the size is taken, so the new value is in place before focus moves.
        WrapTabFocus(false);
      }
      return;
    case qr_family_ids::kQuietZone:
      if (code == N::kKillFocus) OnQuietZoneDone();
      return;
    case qr_family_ids::kCorrection:
      if (code == N::kKillFocus) {
        TakeCorrection(ids_.correction);
        CheckSizeChange();
      }
      return;
    case qr_family_ids::kLineBreak:
      if (code == N::kClicked) {
        Block().lineBreakPerAi = IsChecked(Item(id)) ? 1 : 0;
        UpdateTextControls();
        RegenerateIfLive();
      }
      return;
    case qr_family_ids::kLineSpacing:
      if (code == N::kKillFocus) OnLineSpacingDone();
      return;
    default: break;
  }
  // Ids not handled here, and notifications the cases ignore by returning, are kept apart: only
  // the break falls through to the matrix panel.
  MatrixPanelView::OnCommand(id, code);
}

template <class P>
std::intptr_t QrFamilyView<P>::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // lParam carries the signed number of steps; without params, every spin goes to the base class.
  if (message == ui::kMsgSpinDelta && ctrlr && ctrlr->params) {
    const auto delta = static_cast<double>(lParam);
    switch (static_cast<int>(wParam)) {
      // Each step moves the module size by 0.01, so three steps up adds 0.03 before StepAndTake
      // takes it.
      case qr_family_ids::kModuleSizeSpin: StepAndTake(qr_family_ids::kModuleSize, 0.01 * delta); return 0;
      case qr_family_ids::kQuietZoneSpin: StepAndTake(qr_family_ids::kQuietZone, delta); return 0;
      // Correction moves by 10 per step.
      case qr_family_ids::kCorrectionSpin: StepAndTake(qr_family_ids::kCorrection, 10 * delta); return 0;
      case qr_family_ids::kOffsetXSpin: StepAndTake(qr_family_ids::kOffsetX, delta); return 0;
      case qr_family_ids::kOffsetYSpin: StepAndTake(qr_family_ids::kOffsetY, delta); return 0;
      case qr_family_ids::kLineSpacingSpin: StepAndTake(qr_family_ids::kLineSpacing, delta); return 0;
      default: break;
    }
  }
  return MatrixPanelView::OnMessage(message, wParam, lParam);
}
