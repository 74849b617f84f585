// The Layout mode's panel dialog.
#include "merge/modes/layout_view.h"
#include "merge/modes/mode_assign.h"

#include <algorithm>
#include <array>

#include "barcode/panel/panel_lists.h"
#include "merge/assign/assign_values.h"
#include "merge/fill/record_copy.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_kumihan.h"
#include "merge/typed_number.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

using namespace layout_ids;

// Every up-down of dialog 157.
constexpr std::array<int, 17> kLayoutSpins = {2123,  2125,  2128,  2130,  2132,  2134, 2141, 2143, 2149,
                                              23958, 23960, 23962, 23964, 23971, 23973, 2165, 2171};

// Controls that follow a change of the panel's size.
constexpr std::array<int, 4> kLayoutWiden = {23896, 2147, 2097, 24034};
// Shifted down by dy only, keeping their x, so they stay under the fields list as it grows.
constexpr std::array<int, 9> kLayoutMoveDown = {2188, 2154, 2186, 2155, 2164, 2156, 2157, 2158, 24036};
// Moved by both dx and dy, so the run buttons, the start-record and assignment boxes and the info
// buttons stay anchored to the panel's lower right corner. 2165 is also in kLayoutSpins: it is
// both an up-down and a moved control.
constexpr std::array<int, 13> kLayoutMoveRightDown = {
    kKeepStartRecord, kKeepAssignment,    2159,               kRunRecord, kRunPage, kRunArtboards, kRunDocuments,
    kRunPrint,        kArtboardNamesInfo, kDocumentNamesInfo, 2349,       2269,     2165};
// The page-settings half moves right: its group, the first level (labels 2351-2354, 2122-2143,
// 23893), the array level (labels 23975-23978, 23955-23973, 23979), the level list, the two boxes
// above the group and the "!" beside the guides.
constexpr std::array<std::pair<int, int>, 10> kLayoutMoveRight = {{{23899, 23899},
                                                                   {2351, 2354},
                                                                   {2122, 2143},
                                                                   {23893, 23893},
                                                                   {23975, 23978},
                                                                   {23955, 23973},
                                                                   {23979, 23980},
                                                                   {23953, 23953},
                                                                   {24044, 24044},
                                                                   {24060, 24060}}};

// Without the user suite no alert is shown and nothing reports it.
void LayoutAlert(const char* text) {
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

// True only when the suite exists, the alert returns kNoErr and the answer is yes. Any failure
// counts as no, so OnCutAndStack then unticks its box.
bool LayoutQuestion(const char* text) {
  AIBoolean yes = false;
  const auto* user = HostSuite<AIUserSuite>();
  return user && user->YesNoAlert(ToHostText(text).c_str(), &yes) == kNoErr && yes;
}

// The list is emptied first, so filling it again adds nothing twice. Item i of items becomes list
// index i, which FillCombos relies on for the role list.
void FillUtf8List(ui::WindowRef list, std::span<const char* const> items) {
  ui::ResetContent(list);
  for (const char* item : items) ui::AddItem(list, ToHostText(item));
}

}  // namespace

// The ids tell the shared base which of dialog 157's controls play its roles. Several of them
// (2097, 2147, 24034, 2164, 2156, 2158, 24036, 2165) also appear in the resize arrays above, so a
// control given a new id must change in both places.
KumihanPanelIds LayoutPanelIds() {
  KumihanPanelIds ids;
  ids.history = 2097;
  ids.location = 24016;
  ids.path = 2147;
  ids.separator = 23952;
  ids.encoding = 24034;
  ids.open = 2145;
  ids.record = 2148;
  ids.recordName = "開始レコード番号";
  ids.recordSpin = 2149;
  ids.recordButtons = {2146, 2150, 2151, 2152};
  ids.fields = 2153;
  ids.emptyField = 2164;
  ids.autoTextWidth = 2156;
  ids.reset = 2158;
  ids.help = 24036;
  ids.pageSettings = true;
  ids.artboards = 2269;
  ids.artboardsSpin = 2165;
  ids.guidesInfo = 24060;
  return ids;
}

// The base gets the dialog id and the id table; this class adds only the mode's own controls.
LayoutViewController::LayoutViewController(KumihanCtrlr* ctrlr)
    : KumihanViewController(kLayoutDialogId, ctrlr, LayoutPanelIds()) {}

// Every handler of this panel runs through GuardHostHandler.
void LayoutViewController::RunHandler(const std::function<void()>& handler) { GuardHostHandler(handler); }

// The base must succeed first; false stops the rest of the setup. Without globals the stop record
// shows 1, and its edit and spin stay disabled.
bool LayoutViewController::OnInitDialog() {
  if (!KumihanViewController::OnInitDialog()) return false;
  FillCombos();
  SetUnboundedSpins(*this, kLayoutSpins);
  const QaviGlobals* g = gQaviGlobals;
  ui::SetCurSel(Item(Ids().separator), 0);
  const bool stopEnabled = g && g->stopRecordEnabled;
  SetChecked(Item(kStopRecordEnabled), stopEnabled);
  SetWindowInteger(g ? g->stopRecord : 1, Item(kStopRecord));
  ui::Enable(Item(kStopRecord), stopEnabled);
  ui::Enable(Item(kStopRecordSpin), stopEnabled);
  SetChecked(Item(Ids().emptyField), false);
  SetChecked(Item(Ids().autoTextWidth), false);
  SetOrderButtonImages();
  SetRecordButtonImages();
  // The start record shows 1 with its buttons disabled until a data file is opened.
  SetWindowInteger(1, Item(Ids().record));
  DisableRecordButtons();
  // The level list starts at its first item and disabled.
  ui::SetCurSel(Item(page_ids::kLevel), 0);
  ui::Enable(Item(page_ids::kLevel), false);
  ui::Show(Item(page_ids::kCutAndStack), true);
  ShowLevelControls(true, false);
  // Called last, and without redrawing the guides, so that the page-settings values and the two
  // boxes reflect the block.
  ShowPageSettings(false);
  return true;
}

// The roles are copied in kLayoutRoles order, so a list index is what RoleIndexToCode takes. For
// example, item 2 "見出し" maps to code 4, not 2.
void LayoutViewController::FillCombos() {
  FillUtf8List(Item(Ids().separator), kSeparatorChoices);
  std::array<const char*, kLayoutRoles.size()> roles{};
  for (std::size_t i = 0; i < roles.size(); ++i) roles[i] = kLayoutRoles[i].text;
  FillUtf8List(Item(kRoles), roles);
  ui::SetCurSel(Item(kRoles), 0);
  FillUtf8List(Item(page_ids::kLevel), kLevelChoices);
}

// After the base, the mode's two ticks come from the block. The one-page run is enabled only while
// cutAndStack is 0, the same rule OnCutAndStack applies.
void LayoutViewController::ShowPageSettings(bool redrawGuides) {
  KumihanViewController::ShowPageSettings(redrawGuides);
  const PageSettings* s = Ctrlr() ? Ctrlr()->pageSettings : nullptr;
  if (!s) return;
  SetChecked(Item(kKeepStartRecord), s->keepStartRecord != 0);
  SetChecked(Item(kKeepAssignment), s->keepAssignment != 0);
  ui::Enable(Item(kRunPage), s->cutAndStack == 0);
}

// The dialog grows by dx and dy. The fields list grows both ways, kLayoutWiden grows only in
// width, and 2144 grows taller and moves right. Each pair in kLayoutMoveRight is walked id by id,
// so {2351, 2354} moves 2351 through 2354; ids with no window are skipped.
void LayoutViewController::ResizeControls(std::int32_t dx, std::int32_t dy) {
  ui::WindowRef dialog = Hwnd();
  const ui::Rect size = ui::GetClientRect(dialog);
  ui::SetWindowPos(dialog, 0, 0, size.Width() + dx, size.Height() + dy, ui::kNoMove | ui::kNoZOrder);
  ResizeChildWindow(dialog, Item(Ids().fields), dx, dy);
  for (int id : kLayoutWiden) ResizeChildWindow(dialog, Item(id), dx, 0);
  ResizeChildWindow(dialog, Item(2144), 0, dy);
  MoveChildWindow(dialog, Item(2144), dx, 0);
  for (int id : kLayoutMoveDown) MoveChildWindow(dialog, Item(id), 0, dy);
  for (const auto& [from, to] : kLayoutMoveRight)
    for (int id = from; id <= to; ++id)
      if (ui::WindowRef w = Item(id)) MoveChildWindow(dialog, w, dx, 0);
  for (int id : kLayoutMoveRightDown) MoveChildWindow(dialog, Item(id), dx, dy);
}

// ---- handlers

void LayoutViewController::OnCommand(int id, ui::Notification code) {
  using ui::Notification;
  // Run buttons act only on a click. Print runs as kind 3, the documents run, with print set.
  const bool clicked = code == Notification::kClicked;
  KumihanCtrlr* ctrlr = Ctrlr();
  switch (id) {
    case kRunRecord: if (clicked) OnRun(0, false); return;
    case kRunPage: if (clicked) OnRun(1, false); return;
    case kRunArtboards: if (clicked) OnRun(2, false); return;
    case kRunDocuments: if (clicked) OnRun(3, false); return;
    case kRunPrint: if (clicked) OnRun(3, true); return;
    case kStopRecordEnabled:
      if (clicked && ctrlr) {
        const bool on = IsChecked(Item(id));
        ctrlr->SetStopRecordEnabled(on);
        ui::Enable(Item(kStopRecord), on);
        ui::Enable(Item(kStopRecordSpin), on);
      }
      return;
    // The stop record is taken when the focus leaves the edit, not on each keystroke.
    case kStopRecord: if (code == Notification::kKillFocus) OnStopRecordEdited(); return;
    case kKeepStartRecord: if (clicked && ctrlr) ctrlr->SetKeepStartRecord(IsChecked(Item(id))); return;
    case kKeepAssignment: if (clicked && ctrlr) ctrlr->SetKeepAssignInfo(IsChecked(Item(id))); return;
    case page_ids::kCutAndStack: if (clicked) OnCutAndStack(); return;
    case kRoles: if (code == Notification::kSelChange) OnRoleChanged(); return;
    case kSet: if (clicked) OnSet(); return;
    // With Alt held, the start artboard name for the current record is shown; otherwise the
    // general output-names message.
    case kArtboardNamesInfo:
      if (clicked) {
        if (os::IsKeyDown(os::Key::kAlt) && ctrlr && gQaviGlobals) ctrlr->ShowStartArtboardName(gQaviGlobals->currentRecord);
        else LayoutAlert(kOutputNamesMessage);
      }
      return;
    case kDocumentNamesInfo: if (clicked) LayoutAlert(kOutputNamesMessage); return;
    default: break;
  }
  // A double-click in the field list does what the Set button does.
  if (id == Ids().fields && code == Notification::kDoubleClick) {
    OnSet();
    return;
  }
  // Anything not handled here goes to the base, including the shared record and data-file
  // controls.
  KumihanViewController::OnCommand(id, code);
}

std::intptr_t LayoutViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The stop record's spin steps the edit by lParam, then takes the same path as a focus loss.
  // Returning 1 keeps the base from handling the message again.
  if (message == ui::kMsgSpinDelta && static_cast<int>(wParam) == kStopRecordSpin) {
    StepIntegerEdit(Item(kStopRecord), lParam);
    OnStopRecordEdited();
    return 1;
  }
  return KumihanViewController::OnMessage(message, wParam, lParam);
}

void LayoutViewController::OnRun(std::int16_t kind, bool print) {
  KumihanCtrlr* ctrlr = Ctrlr();
  if (!ctrlr || !gQaviGlobals) return;
  // The documents and print buttons first take the focus, so that an edit being typed in is taken.
  if (kind == 3) ui::SetFocus(Item(page_ids::kUnitWidth));
  if (ctrlr->CheckTemplateSelected() != kNoErr) return;
  const QaviGlobals& g = *gQaviGlobals;
  // The stop record is checked only when it is enabled. For example, with current 5 and stop 3, an
  // alert is shown and nothing runs.
  if (g.stopRecordEnabled && g.stopRecord < g.currentRecord) {
    LayoutAlert(kCheckRecordNumbersMessage);
    return;
  }
  PageSettings* s = ctrlr->pageSettings;
  // Only kinds 2 and 3 pass the artboards-per-document setting; kinds 0 and 1 pass null.
  std::int16_t* artboards = s && kind >= 2 ? &s->artboardsPerDocument : nullptr;
  // The mark is taken before the run, so that ShowRecordAfterRun can tell which errors the run
  // itself already told.
  const std::uint64_t told = ErrorsToldMark();
  RunKumihan(*ctrlr, kind, print, artboards, s && s->keepStartRecord);
  ShowRecordAfterRun(told, gQaviGlobals->currentRecord);
}

// SetStopRecord raises values below 1 to 1. The edit is then rewritten from the globals, so a
// typed 0 shows as 1.
void LayoutViewController::OnStopRecordEdited() {
  KumihanCtrlr* ctrlr = Ctrlr();
  if (!ctrlr) return;
  // A record number that is no number leaves the held one, shown again.
  if (auto n = TakeEditInteger(Item(kStopRecord), "停止レコード番号")) ctrlr->SetStopRecord(&*n);
  if (gQaviGlobals) SetWindowInteger(gQaviGlobals->stopRecord, Item(kStopRecord));
}

void LayoutViewController::OnCutAndStack() {
  KumihanCtrlr* ctrlr = Ctrlr();
  PageSettings* s = ctrlr ? ctrlr->pageSettings : nullptr;
  if (!s) return;
  ui::WindowRef box = Item(page_ids::kCutAndStack);
  // Ticking asks first, and an answer of no restores the box and leaves the setting unchanged.
  // Unticking needs no question.
  if (IsChecked(box) && !LayoutQuestion(kLayoutCutAndStackQuestion)) {
    SetChecked(box, false);
    return;
  }
  s->cutAndStack = IsChecked(box) ? 1 : 0;
  // The guides are redrawn after the setting changes so they show the new layout.
  RedrawGuides();
  ui::Enable(Item(kRunPage), s->cutAndStack == 0);
}

// Disabling also clears the field selection to -1, so OnSet then sees no field.
void LayoutViewController::EnableFieldChoice(bool enabled) {
  ui::WindowRef fields = Item(Ids().fields);
  ui::Enable(fields, enabled);
  if (!enabled) ui::SetCurSel(fields, -1);
  ui::Enable(Item(Ids().emptyField), enabled);
}

void LayoutViewController::OnRoleChanged() {
  if (!Ctrlr()) return;
  const std::int16_t role = Ctrlr()->RoleIndexToCode(static_cast<std::int16_t>(ui::GetCurSel(Item(kRoles))));
  // Page-number roles take no field, so the field list and the empty-field box are disabled for
  // them.
  EnableFieldChoice(role != kRolePageNumber && role != kRolePageNumberLR);
}

void LayoutViewController::OnSet() {
  KumihanCtrlr* ctrlr = Ctrlr();
  if (!ctrlr) return;
  const std::int16_t roleIndex = static_cast<std::int16_t>(ui::GetCurSel(Item(kRoles)));
  const std::int16_t role = ctrlr->RoleIndexToCode(roleIndex);
  const int field = ui::GetCurSel(Item(Ids().fields));
  // Page-number roles go ahead without a field, passing -1 as the field. Every other role needs
  // one.
  if (role != kRolePageNumber && role != kRolePageNumberLR && field < 0) {
    LayoutAlert(kChooseFieldMessage);
    return;
  }
  // The field line is checked only when a field is chosen.
  if (field >= 0 && !ChosenFieldLineHolds(*this, field)) return;
  ShowGroupedRoleMessage(role);
  // The role index, not the role code, is passed; SetAssignment maps it itself.
  ctrlr->SetAssignment(static_cast<std::int16_t>(field), roleIndex, IsChecked(Item(Ids().autoTextWidth)),
                       IsChecked(Item(Ids().emptyField)));
}

void LayoutViewController::ShowAssignment(std::int32_t fieldLine, std::string_view caption, bool examined,
                                          const AssignmentInfo& assignment) {
  KumihanCtrlr* ctrlr = Ctrlr();
  if (!ctrlr) return;
  ui::SetCurSel(Item(kRoles), ctrlr->RoleCodeToIndex(assignment.role));
  ui::WindowRef fields = Item(Ids().fields);
  ui::SetCurSel(fields, fieldLine >= 0 && fieldLine < ui::GetCount(fields) ? fieldLine : -1);
  SetWindowTextUtf8(Item(kCaption), caption);
  // Set, reset and the role list are enabled only when the selection was examined.
  for (int id : {kSet, Ids().reset, kRoles}) ui::Enable(Item(id), examined);
  EnableFieldChoice(assignment.role != kRolePageNumber && assignment.role != kRolePageNumberLR);
  // Auto text width is ticked for any fitMode other than -1.
  SetChecked(Item(Ids().autoTextWidth), assignment.fitMode != -1);
  SetChecked(Item(Ids().emptyField), assignment.emptyAllowed != 0);
}
