// The page-settings half of the data-merge panel base (Layout and serial modes): the grid of cells
// and the grid of grids, their order buttons, the guide boxes and the artboards per document.
// Every edit keeps the grid consistent by the page-grid rule and redraws the guides.
#include <array>
#include <charconv>
#include <optional>

#include "barcode/panel/panel_lists.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/panel/kumihan_view.h"
#include "merge/run/page_settings.h"
#include "merge/typed_number.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "platform/suites/user.h"

namespace {

using namespace page_ids;

// Ties an edit control to the axis and field it sets. Each edit's spin has the id one above it,
// and OnSpin relies on that.
struct GridEditId {
  int edit;
  GridAxis axis;
  GridField field;
  const char* name;  // as a refusal names the field
};

// The edits of the page settings, the field each one sets and its name.
constexpr std::array<GridEditId, 14> kGridEdits = {{
    {kUnitWidth, GridAxis::kX, GridField::kUnit, "単位幅"},
    {kUnitHeight, GridAxis::kY, GridField::kUnit, "単位高"},
    {kGapX, GridAxis::kX, GridField::kGap, "ヨコ空き"},
    {kGapY, GridAxis::kY, GridField::kGap, "タテ空き"},
    {kTotalX, GridAxis::kX, GridField::kTotal, "全幅"},
    {kTotalY, GridAxis::kY, GridField::kTotal, "全高"},
    {kColumns, GridAxis::kX, GridField::kCount, "ヨコ数"},
    {kRows, GridAxis::kY, GridField::kCount, "タテ数"},
    {kArrayGapX, GridAxis::kX, GridField::kArrayGap, "配列のヨコ空き"},
    {kArrayGapY, GridAxis::kY, GridField::kArrayGap, "配列のタテ空き"},
    {kArraysX, GridAxis::kX, GridField::kArrayTotal, "配列の全幅"},
    {kArraysY, GridAxis::kY, GridField::kArrayTotal, "配列の全高"},
    {kArrayColumns, GridAxis::kX, GridField::kArrayCount, "配列のヨコ数"},
    {kArrayRows, GridAxis::kY, GridField::kArrayCount, "配列のタテ数"},
}};

// Linear search that returns nullopt for any id that is not a grid edit; OnPageSettingsCommand
// uses this to tell grid edits from other ids.
std::optional<GridEditId> GridEditOf(int edit) {
  for (const GridEditId& e : kGridEdits)
    if (e.edit == edit) return e;
  return std::nullopt;
}

bool IsGridCount(GridField field) { return field == GridField::kCount || field == GridField::kArrayCount; }

// The controls of each level that ShowLevelControls switches.
constexpr std::array<std::pair<int, int>, 5> kFirstLevelRanges = {
    {{2351, 2354}, {kUnitWidth, kRowsSpin}, {kFirstOrder, kFirstOrder + 3}, {kGuides, kTotalYSpin}, {kFixedAtUnitSize, kFixedAtUnitSize}}};
// Inclusive id ranges; ShowLevelControls shows one of the two lists and hides the other.
constexpr std::array<std::pair<int, int>, 4> kArrayLevelRanges = {
    {{23975, 23978}, {kArrayUnitX, kFirstArrayOrder + 3}, {kArrayGuides, kArraysYSpin}, {kFixedAtArraySize, kFixedAtArraySize}}};

// The ruler unit used for every length field; it falls back to 3 when the globals are absent.
std::int32_t PanelRulerUnit() { return gQaviGlobals ? gQaviGlobals->rulerUnits : 3; }

ui::Check CheckState(bool on) { return on ? ui::Check::kChecked : ui::Check::kUnchecked; }


}  // namespace

// Null when the panel has no controller; the handlers check it before touching the record.
PageSettings* KumihanViewController::Settings() const { return ctrlr_ ? ctrlr_->pageSettings : nullptr; }

void KumihanViewController::ShowLength(int id, double points) { SetWindowMeasurement(points, Item(id), PanelRulerUnit()); }

// Returns at once for a panel built without the page-settings half. The array level's unit fields
// show the first level's totals, and both guide boxes show the single showGuides flag.
void KumihanViewController::ShowPageSettings(bool redrawGuides) {
  const PageSettings* s = Settings();
  if (!s || !ids_.pageSettings) return;
  ShowLength(kUnitWidth, s->unitWidth);
  ShowLength(kUnitHeight, s->unitHeight);
  ShowLength(kGapX, s->gapX);
  ShowLength(kGapY, s->gapY);
  ShowLength(kTotalX, s->arrayWidth);
  ShowLength(kTotalY, s->arrayHeight);
  SetWindowInteger(s->columns, Item(kColumns));
  SetWindowInteger(s->rows, Item(kRows));
  SetWindowInteger(s->artboardsPerDocument, Item(ids_.artboards));
  CheckOrderButton(s->cellOrder);
  ui::SetCheck(Item(kGuides), CheckState(s->showGuides));
  ui::SetCheck(Item(kFixedAtUnitSize), CheckState(s->fixedAtUnitSize));
  SetUnitGapEditable(!s->fixedAtUnitSize);
  ui::SetCheck(Item(kCutAndStack), CheckState(s->cutAndStack));
  ui::SetCheck(Item(kArrayOfArrays), CheckState(s->arrayOfArrays));
  // A level list with no selection (-1) counts as the first level.
  UpdateLevelSelector(ui::GetCurSel(Item(kLevel)) <= 0, s->arrayOfArrays != 0);
  ShowLength(kArrayUnitX, s->arrayWidth);
  ShowLength(kArrayUnitY, s->arrayHeight);
  ShowLength(kArrayGapX, s->arrayGapX);
  ShowLength(kArrayGapY, s->arrayGapY);
  ShowLength(kArraysX, s->arraysWidth);
  ShowLength(kArraysY, s->arraysHeight);
  SetWindowInteger(s->arrayColumns, Item(kArrayColumns));
  SetWindowInteger(s->arrayRows, Item(kArrayRows));
  CheckArrayOrderButton(s->arrayOrder);
  ui::SetCheck(Item(kArrayGuides), CheckState(s->showGuides));
  ui::SetCheck(Item(kFixedAtArraySize), CheckState(s->fixedAtArraySize));
  SetArrayGapEditable(!s->fixedAtArraySize);
  if (redrawGuides) RedrawGuides();
}

// The four order buttons have consecutive ids. Only the button at the given order is checked; an
// order outside 0-3 checks none.
void KumihanViewController::CheckOrderButton(std::int16_t order) {
  for (int k = 0; k < 4; ++k) ui::SetCheck(Item(kFirstOrder + k), CheckState(k == order));
}

void KumihanViewController::CheckArrayOrderButton(std::int16_t order) {
  for (int k = 0; k < 4; ++k) ui::SetCheck(Item(kFirstArrayOrder + k), CheckState(k == order));
}

// Only a missing template changes anything here: guides are switched off in the record and in both
// boxes, and other errors leave them as they are.
void KumihanViewController::RedrawGuides() {
  PageSettings* s = Settings();
  if (!s || !ctrlr_) return;
  if (ctrlr_->UpdateGuides(false) == kNoTemplateSelectedErr) {
    s->showGuides = 0;
    ui::SetCheck(Item(kGuides), ui::Check::kUnchecked);
    ui::SetCheck(Item(kArrayGuides), ui::Check::kUnchecked);
  }
}

// Without array of arrays the first level is shown whatever level is asked for; exactly one of the
// two control sets ends up visible.
void KumihanViewController::ShowLevelControls(bool firstLevel, bool arrayOfArrays) {
  const bool first = firstLevel || !arrayOfArrays;
  for (const auto& [from, to] : kFirstLevelRanges)
    for (int id = from; id <= to; ++id) ui::Show(Item(id), first);
  for (const auto& [from, to] : kArrayLevelRanges)
    for (int id = from; id <= to; ++id) ui::Show(Item(id), !first);
}

// The level list is usable only with array of arrays, and without it the list falls back to the
// first level. Cut-and-stack is hidden while array of arrays is on and the first level is shown.
void KumihanViewController::UpdateLevelSelector(bool firstLevel, bool arrayOfArrays) {
  ui::WindowRef level = Item(kLevel);
  ui::Enable(level, arrayOfArrays);
  if (!arrayOfArrays) ui::SetCurSel(level, 0);
  ui::Show(Item(kCutAndStack), !(arrayOfArrays && firstLevel));
}

// The gap fields become read-only, so their derived values stay visible; only their spins are
// disabled.
void KumihanViewController::SetUnitGapEditable(bool editable) {
  for (int id : {kGapX, kGapY}) ui::SetReadOnly(Item(id), !editable);
  for (int id : {kGapXSpin, kGapYSpin}) ui::Enable(Item(id), editable);
}

void KumihanViewController::SetArrayGapEditable(bool editable) {
  for (int id : {kArrayGapX, kArrayGapY}) ui::SetReadOnly(Item(id), !editable);
  for (int id : {kArrayGapXSpin, kArrayGapYSpin}) ui::Enable(Item(id), editable);
}

// ---- handlers

bool KumihanViewController::OnPageSettingsCommand(int id, ui::Notification code) {
  PageSettings* s = Settings();
  const bool clicked = code == ui::Notification::kClicked;
  // Grid edits act only when they lose focus; other notifications for them are still reported as
  // handled, so the caller does nothing more.
  if (const auto edit = GridEditOf(id)) {
    if (code == ui::Notification::kKillFocus && s) {
      if (IsGridCount(edit->field)) OnCountEdited(id);
      else OnLengthEdited(id);
    }
    return true;
  }
  // The button's offset from kFirstOrder is the stored order, 0 to 3.
  if (id >= kFirstOrder && id < kFirstOrder + 4) {
    if (clicked && s) {
      s->cellOrder = static_cast<std::int16_t>(id - kFirstOrder);
      CheckOrderButton(s->cellOrder);
      RedrawGuides();
    }
  } else if (id >= kFirstArrayOrder && id < kFirstArrayOrder + 4) {
    if (clicked && s) {
      s->arrayOrder = static_cast<std::int16_t>(id - kFirstArrayOrder);
      CheckArrayOrderButton(s->arrayOrder);
      RedrawGuides();
    }
  } else if (id == kUnitFromSelection) {
    // The controller takes the unit size from the selection; all fields are shown again and the
    // guides redrawn, because any derived value may have changed.
    if (clicked && ctrlr_) {
      ctrlr_->GetUnitSizeFromSelection();
      ShowPageSettings(true);
    }
  } else if (id == kFixedAtUnitSize) {
    if (clicked && s) {
      s->fixedAtUnitSize = IsChecked(Item(id));
      SetUnitGapEditable(!s->fixedAtUnitSize);
      RedrawGuides();
    }
  } else if (id == kFixedAtArraySize) {
    if (clicked && s) {
      s->fixedAtArraySize = IsChecked(Item(id));
      SetArrayGapEditable(!s->fixedAtArraySize);
      RedrawGuides();
    }
  } else if (id == kArrayOfArrays) {
    if (clicked && s) {
      s->arrayOfArrays = IsChecked(Item(id));
      // Turning array of arrays on switches the view to the array level at once; turning it off
      // switches back to the first level.
      ui::SetCurSel(Item(kLevel), s->arrayOfArrays ? 1 : 0);
      ShowLevelControls(!s->arrayOfArrays, s->arrayOfArrays != 0);
      UpdateLevelSelector(!s->arrayOfArrays, s->arrayOfArrays != 0);
      RedrawGuides();
    }
  } else if (id == kLevel) {
    // Switching levels only changes which controls are visible; the record is not touched.
    if (code == ui::Notification::kSelChange) {
      const bool first = ui::GetCurSel(Item(kLevel)) == 0;
      const bool arrays = IsChecked(Item(kArrayOfArrays));
      ShowLevelControls(first, arrays);
      UpdateLevelSelector(first, arrays);
    }
  } else if (id == kCutAndStack) {
    if (clicked && s) {
      s->cutAndStack = IsChecked(Item(id));
      RedrawGuides();
    }
  } else if (id == kGuides || id == kArrayGuides) {
    if (clicked && s) OnGuidesClicked(id);
  } else if (id == ids_.artboards) {
    // The artboard count is taken when it loses focus, like the grid edits.
    if (code == ui::Notification::kKillFocus && s) OnArtboardsEdited();
  } else if (id == ids_.guidesInfo) {
    if (clicked) {
      if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kGuidesInfoMessage).c_str());
    }
  } else {
    // Not a page-settings id, so the caller goes on to handle it.
    return false;
  }
  return true;
}

// A gap whose level is fixed is never parsed; its field just shows the derived value again.
void KumihanViewController::OnLengthEdited(int editId) {
  PageSettings* s = Settings();
  const auto edit = GridEditOf(editId);
  if (!s || !edit) return;
  const bool fixedGap = (edit->field == GridField::kGap && s->fixedAtUnitSize) ||
                        (edit->field == GridField::kArrayGap && s->fixedAtArraySize);
  if (fixedGap) {
    // The gap follows from the total: only shown again.
    ShowGridAfterEdit(edit->axis, edit->field);
    return;
  }
  // A text that is no length leaves the record as it was and the field shows its value again,
  // never 0: unsaid for one that holds no number (letters, an empty field); a number followed by
  // what is no length ("10abc", "0,3") is refused naming the field.
  // The length is read as typed, never brought into the range: one outside it ("7000 mm" as a unit,
  // a negative total) is refused by the range check below with its message, not taken as the limit.
  const std::u16string typed = ui::GetText(Item(editId));
  std::u16string text;
  AIReal points = 0;
  constexpr double kUnclamped = 1e9;  // points: beyond every range, so that nothing typed is clamped
  // Blank or whitespace-only text counts as no length and is turned down before any parsing.
  if (typed.find_first_not_of(u" \t") == std::u16string::npos ||
      ParseMeasurementText(typed, -kUnclamped, kUnclamped, &text, &points, PanelRulerUnit()) != kNoErr) {
    ShowGridAfterEdit(edit->axis, edit->field);
    // A message is shown only when RulerLengthRefusal returns non-empty text.
    if (const std::string refusal = RulerLengthRefusal(typed, edit->name); !refusal.empty()) TellRefusedNumber(refusal);
    return;
  }
  // For example, 10 mm arrives here as its value in points, and the range check in TakeGridEdit
  // decides whether it is kept.
  TakeGridEdit(s, edit->axis, edit->field, points);
}

void KumihanViewController::OnCountEdited(int editId) {
  PageSettings* s = Settings();
  const auto edit = GridEditOf(editId);
  if (!s || !edit) return;
  // When TakeEditInteger yields no integer, the axis fields are restored to the held values.
  const auto typed = TakeEditInteger(Item(editId), edit->name);
  if (!typed) {
    ShowGridAfterEdit(edit->axis, edit->field);
    return;
  }
  // For example, 40000 typed becomes kPageCountMax before the edit is applied.
  TakeGridEdit(s, edit->axis, edit->field, ClampGridCount(*typed));
}

void KumihanViewController::TakeGridEdit(PageSettings* s, GridAxis axis, GridField field, double value) {
  // The fields are rewritten whether or not the edit was taken, so a refused value does not stay
  // in the edit.
  const bool taken = ApplyGridEditInRange(s, axis, field, value);
  // A held edit shows the values the record kept.
  ShowGridAfterEdit(axis, field);
  if (!taken) {
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kPageSettingsRangeMessage).c_str());
    return;
  }
  // Guides are redrawn only for an edit the record kept.
  RedrawGuides();
}

// Rewrites both levels of the axis, because one edit can move the gap, the total and the array
// level together.
void KumihanViewController::ShowGridAfterEdit(GridAxis axis, GridField) {
  const PageSettings* s = Settings();
  if (!s) return;
  const bool x = axis == GridAxis::kX;
  ShowLength(x ? kUnitWidth : kUnitHeight, x ? s->unitWidth : s->unitHeight);
  ShowLength(x ? kGapX : kGapY, x ? s->gapX : s->gapY);
  ShowLength(x ? kTotalX : kTotalY, x ? s->arrayWidth : s->arrayHeight);
  SetWindowInteger(x ? s->columns : s->rows, Item(x ? kColumns : kRows));
  ShowLength(x ? kArrayUnitX : kArrayUnitY, x ? s->arrayWidth : s->arrayHeight);
  ShowLength(x ? kArrayGapX : kArrayGapY, x ? s->arrayGapX : s->arrayGapY);
  ShowLength(x ? kArraysX : kArraysY, x ? s->arraysWidth : s->arraysHeight);
  SetWindowInteger(x ? s->arrayColumns : s->arrayRows, Item(x ? kArrayColumns : kArrayRows));
}

// A typed count is clamped to the host's limit, and text with no usable integer keeps the old
// value. The field always shows the stored value afterwards: 5000 typed on a host limited to 1000
// shows 1000.
void KumihanViewController::OnArtboardsEdited() {
  PageSettings* s = Settings();
  if (!s) return;
  if (const auto typed = TakeEditInteger(Item(ids_.artboards), "アートボードの最大数"))
    s->artboardsPerDocument = ClampArtboardsPerDocument(*typed, gQaviGlobals ? gQaviGlobals->hostMajorVersion : 0);
  SetWindowInteger(s->artboardsPerDocument, Item(ids_.artboards));
}

// Reached only with the settings present. The flag is set before UpdateGuides(true) runs. If
// turning on fails, the flag and the box go back to off; otherwise the other level's box mirrors
// this one.
void KumihanViewController::OnGuidesClicked(int boxId) {
  PageSettings* s = Settings();
  const bool on = IsChecked(Item(boxId));
  s->showGuides = on ? 1 : 0;
  const AIErr err = ctrlr_->UpdateGuides(true);
  if (err != kNoErr && on) {
    s->showGuides = 0;
    ui::SetCheck(Item(boxId), ui::Check::kUnchecked);
  } else {
    ui::SetCheck(Item(boxId == kGuides ? kArrayGuides : kGuides), CheckState(on));
  }
}

// A zero spin id is no spin. The record spin works on every panel, while the artboards and grid
// spins work only where the page-settings half exists.
bool KumihanViewController::OnSpin(int spinId, std::intptr_t delta) {
  if (spinId == 0) return false;
  if (spinId == ids_.recordSpin) {
    StepIntegerEdit(Item(ids_.record), delta);
    OnRecordEdited();
    return true;
  }
  if (!ids_.pageSettings) return false;
  if (spinId == ids_.artboardsSpin) {
    StepIntegerEdit(Item(ids_.artboards), delta);
    OnArtboardsEdited();
    return true;
  }
  // When the id one below the spin is no grid edit, the spin does not belong to this half, and
  // false lets the caller try its own spins.
  const auto edit = GridEditOf(spinId - 1);
  if (!edit) return false;
  ui::WindowRef field = Item(edit->edit);
  if (IsGridCount(edit->field)) {
    StepIntegerEdit(field, delta);
    OnCountEdited(edit->edit);
  } else {
    // The number the field shows, its unit label passed over (the step is in the ruler unit); a
    // text that is no number is left for the edit's handler, which shows the held value again.
    if (const auto typed = ReadTypedNumber(ui::GetText(field))) SetWindowReal(*typed + static_cast<double>(delta), field);
    OnLengthEdited(edit->edit);
  }
  return true;
}
