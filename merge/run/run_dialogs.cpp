// The run summary dialogs: the add-artboard, batch and print dialogs over the run plan.
#include "merge/run/run_dialogs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

#include "merge/kumihan_ctrlr.h"
#include "merge/run/artboard_names.h"
#include "merge/run/output_names.h"
#include "merge/run/run_plan.h"
#include "merge/typed_number.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/ui/panels.h"
#include "platform/suites/context.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

// SummaryTexts compares the globals' assign tag key with this key. Only under this key does
// cut-and-stack replace the page-break text with the not-with-cut-and-stack text.
constexpr const char* kLayoutKeyForSummary = "VKT_pvdla_Assign_L";

// Both numbers are cast to long long to match %lld, and snprintf ignores b when the format has one
// conversion. 64 bytes hold two 64-bit numbers with their separators, and snprintf truncates
// rather than overruns.
std::string FormatNumber(const char* format, std::int64_t a, std::int64_t b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<long long>(a), static_cast<long long>(b));
  return text;
}

// The spin gets the whole int32 range, so it never clamps a value itself. The naming field's
// bounds of 1 to 32767 and the start number's floor of 0 are applied by TakeNamingField and
// TakeStartNumber.
void SetSpinFullRange(ui::WindowRef spin) {
  ui::SetSpinRange(spin, INT32_MIN, INT32_MAX);
  ui::SetSpinAccel(spin, {ui::SpinAccel{0, 1}});
}

}  // namespace

// Example: 3 columns and 2 rows with a 2 x 2 grid of grids gives the cells text "3 x 2 を 2 x 2".
RunSummaryTexts SummaryTexts(const KumihanRunPlan& plan, std::string_view assignTagKey) {
  RunSummaryTexts t;
  t.imposition = plan.cutAndStack ? kCutAndStackText : kRecordOrderText;
  t.firstRecord = std::to_string(plan.firstRecord);
  t.lastRecord = std::to_string(plan.lastRecord);
  t.cells = FormatNumber("%lld x %lld", plan.columns, plan.rows);
  if (plan.arrayOfArrays)
    t.cells += " を " + FormatNumber("%lld x %lld", plan.arrayColumns, plan.arrayRows);
  if (assignTagKey == kLayoutKeyForSummary && plan.cutAndStack) {
    t.pageBreaks = kNotWithCutAndStackText;
  } else {
    t.pageBreaks = plan.forcedPageBreaks ? kPageBreaksText : kNoPageBreaksText;
  }
  return t;
}

// Rounds pageCount / pagesPerDocument up in 64 bits, so the sum cannot overflow int32. Example: 10
// pages at 4 per document gives (10 + 3) / 4 = 3 files. A non-positive value on either side gives
// 0.
std::int32_t DocumentFileCount(const KumihanRunPlan& plan) {
  if (plan.pagesPerDocument <= 0 || plan.pageCount <= 0) return 0;
  return static_cast<std::int32_t>((std::int64_t{plan.pageCount} + plan.pagesPerDocument - 1) / plan.pagesPerDocument);
}

// Disables the host's main window and the panel for the modal loop and enables them again in
// reverse order afterwards. The result is 0 for OK, 1 for Cancel and -1 for any other end code.
std::int32_t RunKumihanModalDialog(ui::Dialog& dialog) {
  ModalDialogScope modal;
  ui::WindowRef mainWindow = nullptr;
  if (const auto* contexts = HostSuite<AIContextSuite>()) contexts->GetPlatformAppWindow(&mainWindow);
  ui::WindowRef panelWindow = gPlugin ? PanelWindow(gPlugin->kumihanPanel) : nullptr;
  ui::Enable(mainWindow, false);
  ui::Enable(panelWindow, false);
  const int code = dialog.DoModal(nullptr);
  ui::Enable(panelWindow, true);
  ui::Enable(mainWindow, true);
  return code == ui::kIdOk ? 0 : code == ui::kIdCancel ? 1 : -1;
}

// ---- the shared part

RunDialogBase::RunDialogBase(int templateId, KumihanCtrlr& ctrlr, std::string caption)
    : ui::Dialog(templateId), ctrlr_(ctrlr), caption_(std::move(caption)) {}

// Every dialog edits the controller's plan in place, so a change made before Cancel stays in the
// plan.
KumihanRunPlan& RunDialogBase::Plan() { return ctrlr_.runPlan; }

void RunDialogBase::SetItemText(int id, std::string_view utf8) { ui::SetText(Item(id), ToHostText(utf8)); }
void RunDialogBase::SetChecked(int id, bool on) { ui::SetCheck(Item(id), on ? ui::Check::kChecked : ui::Check::kUnchecked); }
bool RunDialogBase::IsChecked(int id) { return ui::GetCheck(Item(id)) == ui::Check::kChecked; }

void RunDialogBase::ShowSummary() {
  ui::SetText(Hwnd(), ToHostText(caption_));
  const QaviGlobals& g = *gQaviGlobals;
  const RunSummaryTexts t =
      SummaryTexts(Plan(), std::string_view(g.assignTagKey, strnlen(g.assignTagKey, sizeof g.assignTagKey)));
  SetItemText(kRunImpositionLabel, t.imposition);
  SetItemText(kRunFirstRecordLabel, t.firstRecord);
  SetItemText(kRunLastRecordLabel, t.lastRecord);
  SetItemText(kRunCellsLabel, t.cells);
  SetItemText(kRunPageBreakLabel, t.pageBreaks);
}

void RunDialogBase::OnOK() {
  // The Ctrl key's state is sampled at the moment OK is chosen and stored in the plan before the
  // base class ends the dialog.
  Plan().directWriteFallback = os::IsKeyDown(os::Key::kCtrl) ? 1 : 0;
  ui::Dialog::OnOK();
}

// ---- add artboards (155)

AddArtboardDialogController::AddArtboardDialogController(KumihanCtrlr& ctrlr, std::string caption)
    : RunDialogBase(kAddArtboardDialogId, ctrlr, std::move(caption)) {}

bool AddArtboardDialogController::OnInitDialog() {
  const bool result = ui::Dialog::OnInitDialog();
  QaviGlobals& g = *gQaviGlobals;
  KumihanRunPlan& plan = Plan();
  ShowSummary();
  SetItemText(kRunPageCountLabel, std::to_string(plan.pageCount));
  SetItemText(kRunPagesPerDocumentLabel,
              plan.cutAndStack ? std::string(kNotWithCutAndStackText) : std::to_string(plan.pagesPerDocument));
  SetChecked(kRunIgnoreTextWidthBox, g.ignoreAutoTextWidth != 0);
  // Under cut-and-stack the option is forced on and locked. Otherwise the box is usable only when
  // the pages exceed one document, for example 12 pages at 10 per document.
  if (plan.cutAndStack) {
    plan.addBeyondLimit = 1;
    SetChecked(kAddBeyondLimitBox, true);
    ui::Enable(Item(kAddBeyondLimitBox), false);
  } else {
    SetChecked(kAddBeyondLimitBox, plan.addBeyondLimit != 0);
    ui::Enable(Item(kAddBeyondLimitBox), plan.pageCount > plan.pagesPerDocument);
  }
  // Matches MostArtboardsPerDocument: a version below 22 is one of 21 or lower.
  SetItemText(kHostArtboardMaxLabel, g.hostMajorVersion < 22 ? "100" : "1000");
  // One byte more than the preview needs, zero-filled, so a NUL ends the text; strnlen still
  // bounds it by the array.
  std::array<char, kArtboardNamePreviewBytes + 1> name{};
  bool named = false;
  {
    // The preview runs inside an AppContext that ends at the closing brace, before any control is
    // set. The field is filled only when the preview succeeds.
    AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
    named = PreviewArtboardName(g.currentRecord, name) == kNoErr;
  }
  if (named) SetItemText(kStartArtboardNameEdit, std::string_view(name.data(), strnlen(name.data(), name.size())));
  return result;
}

void AddArtboardDialogController::OnCommand(int id, ui::Notification code) {
  // Both boxes write to the plan or the globals at the click, not at OK.
  if (code == ui::Notification::kClicked && id == kAddBeyondLimitBox) {
    Plan().addBeyondLimit = IsChecked(id) ? 1 : 0;
    return;
  }
  if (code == ui::Notification::kClicked && id == kRunIgnoreTextWidthBox) {
    gQaviGlobals->ignoreAutoTextWidth = IsChecked(id) ? 1 : 0;
    return;
  }
  ui::Dialog::OnCommand(id, code);
}

// ---- documents (146)

BatchDialogController::BatchDialogController(KumihanCtrlr& ctrlr, std::string caption)
    : RunDialogBase(kBatchDialogId, ctrlr, std::move(caption)) {}

// Index 0 holds the automatic item and indexes 1 onwards hold 2 to kSerialDigitsItems, so index i
// stands for serialDigits i + 1. The dialog selects serialDigits - 1 and reads back index + 1.
void BatchDialogController::FillDigitsList() {
  ui::WindowRef list = Item(kDigitsList);
  ui::ResetContent(list);
  ui::AddItem(list, ToHostText("自動"));
  for (int n = 2; n <= kSerialDigitsItems; ++n) ui::AddItem(list, ToHostText(std::to_string(n)));
}

void BatchDialogController::ShowOutputNamePreview(KumihanRunPlan& plan) {
  // PreviewOutputName may raise plan.serialDigits while it makes the name, so callers that show
  // the digits list select it again after this call.
  PreviewOutputName(&plan, false);
  SetItemText(kOutputPathEdit, plan.outputPath);
}

bool BatchDialogController::OnInitDialog() {
  const bool result = ui::Dialog::OnInitDialog();
  QaviGlobals& g = *gQaviGlobals;
  KumihanRunPlan& plan = Plan();
  FillDigitsList();
  ShowSummary();
  SetSpinFullRange(Item(kNamingFieldSpin));
  SetSpinFullRange(Item(kStartNumberSpin));
  SetItemText(kDocumentCountLabel, std::to_string(DocumentFileCount(plan)));
  // With two or more artboards a document, the counts are shown in the "(m)" forms: m = 4 with 10
  // pages gives "(4) x 10".
  const std::int32_t m = plan.documentArtboards;
  SetItemText(kRunPagesPerDocumentLabel,
              m >= 2 ? FormatNumber("(%lld) 追加なし", m) : std::to_string(plan.pagesPerDocument));
  SetItemText(kRunPageCountLabel, m >= 2 ? FormatNumber("(%lld) x %lld", m, plan.pageCount) : std::to_string(plan.pageCount));
  SetChecked(kRunIgnoreTextWidthBox, g.ignoreAutoTextWidth != 0);
  SetChecked(kNamingTemplateRadio, plan.namingSource == 0);
  SetChecked(kNamingFieldRadio, plan.namingSource == 1);
  SetWindowInteger(plan.namingField, Item(kNamingFieldEdit));
  SetWindowInteger(plan.startNumber, Item(kStartNumberEdit));
  // The preview comes before the digits list is selected because it may raise serialDigits.
  ShowOutputNamePreview(plan);
  UpdateNamingControls();
  ui::SetCurSel(Item(kDigitsList), plan.serialDigits - 1);
  // printMode 0 marks a document run; the print dialog sets 1.
  plan.printMode = 0;
  return result;
}

void BatchDialogController::EnableSerialControls(bool on) {
  for (int id : {kStartNumberLabel, kStartNumberEdit, kStartNumberSpin, kDigitsLabel, kDigitsList}) ui::Enable(Item(id), on);
}

void BatchDialogController::UpdateNamingControls() {
  KumihanRunPlan& plan = Plan();
  const bool byField = plan.namingSource == 1;
  ui::Enable(Item(kNamingFieldEdit), byField);
  ui::Enable(Item(kNamingFieldSpin), byField);
  // The loop depends on the four template serial radios having consecutive ids from
  // kSerialBeforeRadio to kSerialPlaceholderRadio. Field naming hides them and shows its own two
  // radios.
  for (int id = kSerialBeforeRadio; id <= kSerialPlaceholderRadio; ++id) ui::Show(Item(id), !byField);
  ui::Show(Item(kFieldSerialBeforeRadio), byField);
  ui::Show(Item(kFieldSerialNoneRadio), byField);
  if (byField) {
    SetChecked(kFieldSerialBeforeRadio, plan.fieldSerialMode == 0);
    SetChecked(kFieldSerialNoneRadio, plan.fieldSerialMode == 1);
    EnableSerialControls(plan.fieldSerialMode == 0);
  } else {
    // Position p checks radio kSerialBeforeRadio + p, the same mapping OnCommand uses when one of
    // these radios is clicked.
    for (int p = 0; p <= 3; ++p) SetChecked(kSerialBeforeRadio + p, plan.serialPosition == p);
    EnableSerialControls(true);
    // The replacing positions take the digit count from the name.
    ui::Enable(Item(kDigitsLabel), plan.serialPosition <= 1);
    ui::Enable(Item(kDigitsList), plan.serialPosition <= 1);
  }
}

void BatchDialogController::TakeNamingField() {
  KumihanRunPlan& plan = Plan();
  // A field number that is no number leaves the held one, shown again.
  if (const auto typed = TakeEditInteger(Item(kNamingFieldEdit), "フィールドデータを元に")) plan.namingField = std::clamp(*typed, 1, 32767);
  // Example: 0 becomes 1 and 40000 becomes 32767. The preview follows the new field, and the edit
  // is rewritten last so it shows the clamped number.
  ShowOutputNamePreview(plan);
  UpdateNamingControls();
  SetWindowInteger(plan.namingField, Item(kNamingFieldEdit));
}

void BatchDialogController::TakeStartNumber() {
  KumihanRunPlan& plan = Plan();
  // A negative start number becomes 0. The edit is rewritten before the preview, which may raise
  // serialDigits, so the digits list is selected again at the end.
  if (const auto typed = TakeEditInteger(Item(kStartNumberEdit), "開始番号")) plan.startNumber = std::max(*typed, 0);
  SetWindowInteger(plan.startNumber, Item(kStartNumberEdit));
  ShowOutputNamePreview(plan);
  ui::SetCurSel(Item(kDigitsList), plan.serialDigits - 1);
}

void BatchDialogController::OnCommand(int id, ui::Notification code) {
  KumihanRunPlan& plan = Plan();
  // Typed numbers are committed when their edit loses focus, not at each keystroke.
  if (code == ui::Notification::kKillFocus) {
    if (id == kNamingFieldEdit) TakeNamingField();
    if (id == kStartNumberEdit) TakeStartNumber();
    return;
  }
  if (id == kDigitsList && code == ui::Notification::kSelChange) {
    const int index = ui::GetCurSel(Item(kDigitsList));
    // A selection outside the list's items leaves serialDigits as it was. The list is selected
    // again after the preview in either case.
    if (index >= 0 && index < kSerialDigitsItems) plan.serialDigits = static_cast<std::int16_t>(index + 1);
    ShowOutputNamePreview(plan);
    ui::SetCurSel(Item(kDigitsList), plan.serialDigits - 1);
    return;
  }
  if (code != ui::Notification::kClicked) return;
  if (id == kNamingTemplateRadio || id == kNamingFieldRadio) {
    plan.namingSource = id == kNamingFieldRadio ? 1 : 0;
    ShowOutputNamePreview(plan);
    UpdateNamingControls();
  } else if (id >= kSerialBeforeRadio && id <= kSerialPlaceholderRadio) {
    // The radio's offset from kSerialBeforeRadio is the position, 0 to 3.
    plan.serialPosition = static_cast<std::int16_t>(id - kSerialBeforeRadio);
    ShowOutputNamePreview(plan);
    UpdateNamingControls();
  } else if (id == kFieldSerialBeforeRadio || id == kFieldSerialNoneRadio) {
    plan.fieldSerialMode = id == kFieldSerialNoneRadio ? 1 : 0;
    ShowOutputNamePreview(plan);
    EnableSerialControls(plan.fieldSerialMode == 0);
  } else if (id == kRunIgnoreTextWidthBox) {
    gQaviGlobals->ignoreAutoTextWidth = IsChecked(id) ? 1 : 0;
  } else {
    ui::Dialog::OnCommand(id, code);
  }
}

std::intptr_t BatchDialogController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Returns 1 only after stepping one of the two edits; any other message or spin gives 0.
  if (message != ui::kMsgSpinDelta) return 0;
  const int spin = static_cast<int>(wParam);
  if (spin != kNamingFieldSpin && spin != kStartNumberSpin) return 0;
  const int edit = spin == kNamingFieldSpin ? kNamingFieldEdit : kStartNumberEdit;
  // The edit is stepped by the delta first, then the matching Take function clamps and commits the
  // stepped text, just as on losing focus.
  StepIntegerEdit(Item(edit), lParam);
  if (spin == kNamingFieldSpin) {
    TakeNamingField();
  } else {
    TakeStartNumber();
  }
  return 1;
}

void BatchDialogController::OnOK() {
  Plan().printMode = 0;
  RunDialogBase::OnOK();
}

// ---- printing (159)

BatchPrintDialogController::BatchPrintDialogController(KumihanCtrlr& ctrlr, std::string caption)
    : RunDialogBase(kBatchPrintDialogId, ctrlr, std::move(caption)) {}

bool BatchPrintDialogController::OnInitDialog() {
  const bool result = ui::Dialog::OnInitDialog();
  KumihanRunPlan& plan = Plan();
  ShowSummary();
  const std::int32_t m = plan.documentArtboards;
  SetItemText(kRunPageCountLabel, m >= 2 ? FormatNumber("(%lld) x %lld", m, plan.pageCount) : std::to_string(plan.pageCount));
  // printMode 1 marks a print run. Duplex starts off at each opening, whatever the plan held, and
  // cannot be turned on under cut-and-stack.
  plan.printMode = 1;
  plan.duplexMode = 0;
  SetChecked(kDuplexBox, false);
  ui::Enable(Item(kDuplexBox), plan.cutAndStack == 0);
  return result;
}

void BatchPrintDialogController::OnCommand(int id, ui::Notification code) {
  if (id == kDuplexBox && code == ui::Notification::kClicked) {
    const bool on = IsChecked(id);
    Plan().duplexMode = on ? 1 : 0;
    // The notice is shown only when duplex is turned on, not when it is turned off.
    if (on) HostSuite<AIUserSuite>()->MessageAlert(ToHostText(kDuplexNotice).c_str());
    return;
  }
  ui::Dialog::OnCommand(id, code);
}

// ---- the holders

AddArtboardDialog::AddArtboardDialog(KumihanCtrlr& ctrlr, std::string_view caption, std::int32_t* choice) {
  AddArtboardDialogController dialog(ctrlr, std::string(caption));
  // The controller lives on the stack only for the modal loop. choice receives 0, 1 or -1 when a
  // pointer is given.
  const std::int32_t result = RunKumihanModalDialog(dialog);
  if (choice) *choice = result;
}

BatchDialog::BatchDialog(KumihanCtrlr& ctrlr, std::string_view caption, std::int32_t* choice) {
  BatchDialogController dialog(ctrlr, std::string(caption));
  const std::int32_t result = RunKumihanModalDialog(dialog);
  if (choice) *choice = result;
}

BatchPrintDialog::BatchPrintDialog(KumihanCtrlr& ctrlr, std::string_view caption, std::int32_t* choice) {
  BatchPrintDialogController dialog(ctrlr, std::string(caption));
  const std::int32_t result = RunKumihanModalDialog(dialog);
  if (choice) *choice = result;
}
