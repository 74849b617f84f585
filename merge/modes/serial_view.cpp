// The serial/duplicate mode's panel: the mode radios, the start data and step of the selection,
// the role and the serial assignment, and the run buttons beside the page settings.
#include "merge/modes/serial_view.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "barcode/panel/panel_lists.h"
#include "merge/modes/serial_ctrlr.h"
#include "merge/modes/serial_digits.h"
#include "merge/modes/serial_presets.h"
#include "merge/fill/record_copy.h"
#include "merge/run/duplicate_page.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_kumihan.h"
#include "merge/typed_number.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

using namespace serial_ids;

// Builds the id set the base controller works with: the page-settings half switched on, plus this
// dialog's ids for the auto-width box, the artboard count edit and spin, and the guides-info
// button.
KumihanPanelIds SerialPanelIds() {
  KumihanPanelIds ids;
  ids.autoTextWidth = kAutoTextWidth;
  ids.pageSettings = true;
  ids.artboards = kArtboards;
  ids.artboardsSpin = kArtboardsSpin;
  ids.guidesInfo = kGuidesInfo;
  return ids;
}

// The controls usable only in serial mode.
constexpr int kSerialOnlyControls[] = {
    page_ids::kCutAndStack, kCountLabel, kCount, kCountSpin, kStartLabel, kStart,
    kStepLabel, kStep, kRoleLabel, kAutoTextWidth, kAssignmentLabel, kAssignment, kReset,
    kKeepAssignment, kArtboardsLabel, kArtboards, kArtboardsSpin, kArtboardPages, kDocumentPages, kPrintPages,
    kArtboardNameInfo, kFileNameInfo};

ui::Check SerialCheckState(bool on) { return on ? ui::Check::kChecked : ui::Check::kUnchecked; }

// Shows the text as a host alert; when no user suite is available, nothing is shown.
void SerialMessage(const char* text) {
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

}  // namespace

// The controller is held by the base; SerialCtrlr recovers it as the serial type.
SerialBCViewController::SerialBCViewController(SerialBCCtrlr* ctrlr)
    : KumihanViewController(kSerialDialogId, ctrlr, SerialPanelIds()) {}

// Null when the base holds no controller or holds one of another type, so each caller here checks
// the result before using it.
SerialBCCtrlr* SerialBCViewController::SerialCtrlr() const { return dynamic_cast<SerialBCCtrlr*>(Ctrlr()); }

// The base sets the dialog up first, and a false from it stops here. Every spin child gets the
// full 32-bit range and one acceleration step of 1, so each press reaches OnMessage as a plain
// delta that the handlers apply themselves.
bool SerialBCViewController::OnInitDialog() {
  if (!KumihanViewController::OnInitDialog()) return false;
  FillCombos();
  for (ui::WindowRef child : ui::GetChildren(Hwnd())) {
    if (ui::GetKind(child) != ui::ControlKind::kSpin) continue;
    ui::SetSpinRange(child, INT32_MIN, INT32_MAX);
    ui::SetSpinAccel(child, {{0, 1}});
  }
  // The hidden holder starts at 0; OnStepSpin sets it back to 0 after every step.
  SetWindowInteger(0, Item(kStepHolder));
  ui::Show(Item(kStepHolder), false);
  ui::SetCheck(Item(kAutoTextWidth), ui::Check::kUnchecked);
  SetOrderButtonImages();
  // The level list starts disabled at index 0, with the first-level controls shown.
  ui::Enable(Item(page_ids::kLevel), false);
  ui::SetCurSel(Item(page_ids::kLevel), 0);
  ui::Show(Item(page_ids::kCutAndStack), true);
  ShowLevelControls(true, false);
  return true;
}

// Both lists are emptied first, so calling this again leaves no doubled items. Role indexes follow
// the order of kSerialRoleItems. In the level list, 0 is the first level and 1 is array of arrays,
// which matches how the level checks read the selection.
void SerialBCViewController::FillCombos() {
  ui::WindowRef roles = Item(kRole);
  ui::ResetContent(roles);
  for (const char* item : kSerialRoleItems) ui::AddItem(roles, ToHostText(item));
  ui::SetCurSel(roles, 0);
  ui::WindowRef level = Item(page_ids::kLevel);
  ui::ResetContent(level);
  ui::AddItem(level, ToHostText("配列"));
  ui::AddItem(level, ToHostText("配列の配列"));
}

// oneSource_ and serialValueRole_ come from the last ShowSerialSelection and ShowRoleControls.
// Set, role and the step helpers therefore stay disabled until a selection with one source has
// been shown.
void SerialBCViewController::EnableByMode(bool serial) {
  const PageSettings* s = Ctrlr() ? Ctrlr()->pageSettings : nullptr;
  const bool cutAndStack = s && s->cutAndStack;
  // One-page creation is disabled only for the combination of serial mode and cut-and-stack;
  // duplicate mode keeps it whatever the box says.
  ui::Enable(Item(kOnePage), !(serial && cutAndStack));
  for (int id : kSerialOnlyControls) ui::Enable(Item(id), serial);
  // What the selection allows: set and role with one source, the step helpers also for its role.
  ui::Enable(Item(kSet), serial && oneSource_);
  ui::Enable(Item(kRole), serial && oneSource_);
  ui::Enable(Item(kStepTemplate), serial && oneSource_ && serialValueRole_);
  ui::Enable(Item(kStepSpin), serial && oneSource_ && serialValueRole_);
}

// The base fills the grid fields first; the mode, count and keep-assignment box come from the same
// record. Any serialMode other than kSerialModeNumbers shows as duplicate.
void SerialBCViewController::ShowPageSettings(bool redrawGuides) {
  KumihanViewController::ShowPageSettings(redrawGuides);
  const PageSettings* s = Ctrlr() ? Ctrlr()->pageSettings : nullptr;
  if (!s) return;
  const bool serial = s->serialMode == kSerialModeNumbers;
  ui::SetCheck(Item(kModeSerial), SerialCheckState(serial));
  ui::SetCheck(Item(kModeDuplicate), SerialCheckState(!serial));
  EnableByMode(serial);
  SetWindowInteger(s->copyCount, Item(kCount));
  ui::SetCheck(Item(kKeepAssignment), SerialCheckState(s->keepAssignment));
  ui::Enable(Item(kOnePage), !s->cutAndStack || !serial);
}

// Stores the role kind for EnableByMode. Start and step are shown only for a serial value; the
// step spin stays visible but is enabled only when the step is editable and the role is the serial
// value.
void SerialBCViewController::ShowRoleControls(bool serialValue, bool editable) {
  serialValueRole_ = serialValue;
  ui::Show(Item(kStart), serialValue);
  ui::Show(Item(kStep), serialValue);
  ui::Enable(Item(kStepTemplate), editable && serialValue);
  ui::Enable(Item(kStepSpin), editable && serialValue);
  ui::Show(Item(kStepSpin), true);
}

// While duplicate is checked nothing is written, oneSource_ included, so the serial fields keep
// what they last showed.
void SerialBCViewController::ShowSerialSelection(std::string_view start, std::string_view step,
                                                 std::string_view assignmentText, bool oneSource,
                                                 const std::optional<AssignmentInfo>& assignment) {
  if (IsChecked(Item(kModeDuplicate))) return;
  SerialBCCtrlr* ctrlr = SerialCtrlr();
  // With no controller or no assignment the role list goes to index 0; a negative index from
  // RoleCodeToIndex leaves the list's current selection as it is.
  const std::int16_t roleIndex = ctrlr && assignment ? ctrlr->RoleCodeToIndex(assignment->role) : 0;
  SetWindowTextUtf8(Item(kStart), start);
  SetWindowTextUtf8(Item(kStep), step);
  SetWindowTextUtf8(Item(kAssignment), assignmentText);
  if (roleIndex >= 0) ui::SetCurSel(Item(kRole), roleIndex);
  oneSource_ = oneSource;
  ui::Enable(Item(kSet), oneSource);
  ui::Enable(Item(kRole), oneSource);
  // With more or fewer than one source the step stays visible but read-only, so it cannot be typed
  // into and then set.
  ui::SetReadOnly(Item(kStep), !oneSource);
  // No assignment, or a role code below 1, counts as the serial value: role 0 shows start and
  // step, role 2 hides them.
  const bool serialValue = !assignment || assignment->role < 1;
  ShowRoleControls(serialValue, oneSource);
  // Auto text width is checked only for an existing assignment whose fitMode is not -1.
  ui::SetCheck(Item(kAutoTextWidth), SerialCheckState(assignment && assignment->fitMode != -1));
}

// ---- the handlers

void SerialBCViewController::OnCommand(int id, ui::Notification code) {
  // Most commands act only on a click; the count reacts when it loses focus and the role list when
  // its selection changes.
  const bool clicked = code == ui::Notification::kClicked;
  switch (id) {
    case kModeSerial: if (clicked) OnModeClicked(false); return;
    case kModeDuplicate: if (clicked) OnModeClicked(true); return;
    case kCount: if (code == ui::Notification::kKillFocus) OnCountEdited(); return;
    case kStepTemplate:
      if (clicked) SetWindowTextUtf8(Item(kStep), StepTemplateOf(FromHostText(ui::GetText(Item(kStart)))));
      return;
    case kRole: if (code == ui::Notification::kSelChange) OnRoleChanged(); return;
    case kSet: if (clicked) OnSet(); return;
    case kReset:
      // Reset clears the assignment: no step text, role index -1, auto width off.
      if (clicked && Ctrlr()) Ctrlr()->SetSerialAssignment(nullptr, -1, false);
      return;
    // Handled here before the base's page-settings handler, so turning cut-and-stack on in this
    // panel asks first.
    case page_ids::kCutAndStack: if (clicked) OnCutAndStack(); return;
    case kKeepAssignment:
      if (clicked && Ctrlr()) Ctrlr()->SetKeepAssignInfo(IsChecked(Item(id)));
      return;
    // Run kinds: 1 is one page, 2 artboard pages, 3 document pages; printing is kind 3 with print
    // set.
    case kOnePage: if (clicked) OnRun(1, false); return;
    case kArtboardPages: if (clicked) OnRun(2, false); return;
    case kDocumentPages: if (clicked) OnRun(3, false); return;
    case kPrintPages: if (clicked) OnRun(3, true); return;
    case kArtboardNameInfo:
      if (!clicked) return;
      // A serial run reads its sequence data from the first line.
      if (os::IsKeyDown(os::Key::kAlt) && Ctrlr())
        Ctrlr()->ShowStartArtboardName(1);
      else
        SerialMessage(kArtboardNameInfoText);
      return;
    case kFileNameInfo: if (clicked) SerialMessage(kFileNameInfoText); return;
    // Ids not handled here, most of the page-settings controls among them, go to the base.
    default: KumihanViewController::OnCommand(id, code);
  }
}

// Takes over the two spins this panel steps itself and returns 1 for them; every other message,
// other spins included, goes to the base.
std::intptr_t SerialBCViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == ui::kMsgSpinDelta) {
    if (static_cast<int>(wParam) == kCountSpin) {
      // The up-down stops at the smallest count; a field that holds no count steps from the held one.
      if (const PageSettings* s = Ctrlr() ? Ctrlr()->pageSettings : nullptr) {
        // For example, an empty field with 5 held and a delta of -1 steps to 4; the result is kept
        // at kCopyCountMin or above before OnCountEdited validates it.
        const std::int32_t from = EditInteger(Item(kCount)).value_or(s->copyCount);
        SetWindowInteger(std::max(kCopyCountMin, StepInteger(from, lParam)), Item(kCount));
      }
      OnCountEdited();
      return 1;
    }
    if (static_cast<int>(wParam) == kStepSpin) {
      OnStepSpin(lParam);
      return 1;
    }
  }
  return KumihanViewController::OnMessage(message, wParam, lParam);
}

// The mode is stored in the controller first. The assignment view is refreshed only on the way to
// serial mode, because ShowSerialSelection writes nothing while duplicate is checked.
void SerialBCViewController::OnModeClicked(bool duplicate) {
  SerialBCCtrlr* ctrlr = SerialCtrlr();
  if (!ctrlr) return;
  ctrlr->SetSerialMode(duplicate ? kSerialModeDuplicates : kSerialModeNumbers);
  EnableByMode(!duplicate);
  if (!duplicate) ctrlr->RefreshAssignmentView();
}

void SerialBCViewController::OnCountEdited() {
  if (!Ctrlr()) return;
  // A count is taken whole or not at all: a unit or a fraction after its digits ("1cm", "2.5") is
  // refused naming the field; 0, a negative count, one beyond the 32-bit limit and a text that is no
  // number are refused with the field's name and range; the held count is shown again.
  bool refused = false;
  // refused is set when the text was turned down with a message; then only the held count is shown
  // again.
  const std::optional<double> typed = TakeEditNumber(Item(kCount), FieldUnit::kWhole, kCopyCountField, &refused);
  if (refused) {
    if (const PageSettings* s = Ctrlr()->pageSettings) SetWindowInteger(s->copyCount, Item(kCount));
    return;
  }
  // A value that is not whole, or lies outside kCopyCountMin..kCopyCountMax, reaches SetCopyCount
  // as 0; an error result from SetCopyCount brings up the range message.
  std::int32_t count = 0;
  if (typed && std::trunc(*typed) == *typed && *typed >= kCopyCountMin && *typed <= kCopyCountMax)
    count = static_cast<std::int32_t>(*typed);
  if (Ctrlr()->SetCopyCount(&count) != kNoErr)
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kCopyCountRangeMessage).c_str());
  // The field always ends showing the record's count: 12 once it is stored, or the old count when
  // the value was not taken.
  if (const PageSettings* s = Ctrlr()->pageSettings) SetWindowInteger(s->copyCount, Item(kCount));
}

// A zero delta changes nothing; a negative delta steps down (SpinSerialStep is passed true) and a
// positive one steps up.
void SerialBCViewController::OnStepSpin(std::intptr_t delta) {
  if (delta == 0) return;
  std::string step = FromHostText(ui::GetText(Item(kStep)));
  // A text without digits stays as it is, and so does one longer than a step may be (stepping it
  // would cut it).
  if (step.size() <= kSerialStepTextMaxBytes && SpinSerialStep(&step, delta < 0) == kNoErr)
    SetWindowTextUtf8(Item(kStep), step);
  // The holder goes back to 0 whether or not the step text changed.
  SetWindowInteger(0, Item(kStepHolder));
}

// Only the controls follow the new role here; nothing is stored until Set is clicked.
void SerialBCViewController::OnRoleChanged() {
  SerialBCCtrlr* ctrlr = SerialCtrlr();
  if (!ctrlr) return;
  const std::int16_t role = ctrlr->RoleIndexToCode(static_cast<std::int16_t>(ui::GetCurSel(Item(kRole))));
  ShowRoleControls(role == kRoleNone, true);
}

// Passes the role as the list index, not the code. The code is used only to show the grouped-role
// message for the two page-number roles before the assignment is set.
void SerialBCViewController::OnSet() {
  SerialBCCtrlr* ctrlr = SerialCtrlr();
  if (!ctrlr) return;
  const std::string step = FromHostText(ui::GetText(Item(kStep)));
  const auto index = static_cast<std::int16_t>(ui::GetCurSel(Item(kRole)));
  if (const std::int16_t role = ctrlr->RoleIndexToCode(index); role == kRolePageNumber || role == kRolePageNumberLR)
    ShowGroupedRoleMessage(role);
  ctrlr->SetSerialAssignment(&step, index, IsChecked(Item(kAutoTextWidth)));
}

// Turning the box on needs a yes. A missing user suite, a failed alert or a no unchecks it again
// and leaves the record unchanged. Turning it off is taken without asking.
void SerialBCViewController::OnCutAndStack() {
  PageSettings* s = Ctrlr() ? Ctrlr()->pageSettings : nullptr;
  if (!s) return;
  ui::WindowRef box = Item(page_ids::kCutAndStack);
  bool on = IsChecked(box);
  if (on) {
    AIBoolean yes = false;
    const auto* user = HostSuite<AIUserSuite>();
    if (!user || user->YesNoAlert(ToHostText(kSerialCutAndStackQuestion).c_str(), &yes) != kNoErr || !yes) {
      ui::SetCheck(box, ui::Check::kUnchecked);
      return;
    }
  }
  s->cutAndStack = on ? 1 : 0;
  RedrawGuides();
  // One-page creation follows the new state: it is off only with cut-and-stack on in serial mode.
  ui::Enable(Item(kOnePage), !on || s->serialMode != kSerialModeNumbers);
}

// A run needs the record and a selected template; an error from CheckTemplateSelected stops it
// here.
void SerialBCViewController::OnRun(std::int16_t kind, bool print) {
  SerialBCCtrlr* ctrlr = SerialCtrlr();
  PageSettings* s = ctrlr ? ctrlr->pageSettings : nullptr;
  if (!s) return;
  if (kind == 3) ui::SetFocus(Item(page_ids::kUnitWidth));  // a pending edit is taken over first
  if (ctrlr->CheckTemplateSelected() != kNoErr) return;
  // One page in duplicate mode makes a duplicate page instead of a layout run.
  if (kind == 1 && s->serialMode == kSerialModeDuplicates) {
    CreateDuplicatePage(*s);
    return;
  }
  // Only the multi-page kinds pass the artboards-per-document count; kind 1 passes null.
  RunKumihan(*ctrlr, kind, print, kind == 1 ? nullptr : &s->artboardsPerDocument, false);
}
