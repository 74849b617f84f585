/*
 * A dialog base that ties each ViewRole to a control id and an optional spin id, through a table
 * indexed by role. The constructor binds kFixedViewBindings, and BindControls can bind further
 * tables afterwards. Control and Spin turn a role into its window, and RoleOfId and RoleOfSpin
 * turn an id back into a role. OnMessage uses that reverse lookup to send spin steps to OnSpin.
 * Most hooks do nothing in this class.
 */
#include "barcode/barcode_view.h"

#include "barcode/barcode_ctrlr.h"

BarcodeViewController::BarcodeViewController(int templateId, ui::WindowRef parent, BarcodeCtrlr* c)
    : ui::Dialog(templateId), ctrlr(c), parent_(parent) {
  BindControls(kFixedViewBindings);
}

BarcodeViewController::~BarcodeViewController() = default;

bool BarcodeViewController::Create() { return ui::Dialog::Create(parent_); }

void BarcodeViewController::ShowMeasurements() {}
void BarcodeViewController::ShowSymbolSize() {}
void BarcodeViewController::ShowDetails(std::int32_t) {}
void BarcodeViewController::SetCtrlr(BarcodeCtrlr* c) { ctrlr = c; }
void BarcodeViewController::SetCreateCaption(std::int32_t existing) {
  ui::SetText(Control(ViewRole::kCreate), existing ? u"再生" : u"作成");
}
void BarcodeViewController::EnableCreateButton(bool enable) { ui::Enable(Control(ViewRole::kCreate), enable); }
void BarcodeViewController::RefreshFromParams() {}
void BarcodeViewController::ShowColorSlot(std::int32_t) {}
void BarcodeViewController::FillLists() {}
void BarcodeViewController::WrapTabFocus(bool) {}

// A later table replaces an earlier binding for the same role. Roles at or past kCount are
// skipped, so the array index stays in range.
void BarcodeViewController::BindControls(std::span<const ViewBinding> table) {
  for (const ViewBinding& b : table)
    if (b.role < ViewRole::kCount) bindings_[Index(b.role)] = b;
}

ui::WindowRef BarcodeViewController::Control(ViewRole role) const {
  // An out-of-range role, or a role whose id is 0 (unbound), gives nullptr instead of looking up
  // item 0.
  return role < ViewRole::kCount && bindings_[Index(role)].id ? Item(bindings_[Index(role)].id) : nullptr;
}

ui::WindowRef BarcodeViewController::Spin(ViewRole role) const {
  return role < ViewRole::kCount && bindings_[Index(role)].spinId ? Item(bindings_[Index(role)].spinId) : nullptr;
}

ViewRole BarcodeViewController::RoleOfId(int id) const {
  // The id != 0 test stops unbound slots, whose id is 0, from matching 0. The first bound role in
  // table order wins, and kCount means no role has the id.
  for (const ViewBinding& b : bindings_)
    if (b.id == id && id != 0) return b.role;
  return ViewRole::kCount;
}

ViewRole BarcodeViewController::RoleOfSpin(int id) const {
  for (const ViewBinding& b : bindings_)
    if (b.spinId == id && id != 0) return b.role;
  return ViewRole::kCount;
}

bool BarcodeViewController::HandleSharedCommand(int, ui::Notification) { return false; }
void BarcodeViewController::OnEditDone(ViewRole) {}
void BarcodeViewController::OnSpin(ViewRole, std::int32_t) {}
void BarcodeViewController::OnClicked(ViewRole) {}
void BarcodeViewController::OnSelChange(ViewRole) {}

bool BarcodeViewController::OnInitDialog() { return ui::Dialog::OnInitDialog(); }

void BarcodeViewController::OnCommand(int id, ui::Notification code) { HandleSharedCommand(id, code); }

std::intptr_t BarcodeViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == ui::kMsgSpinDelta) {
    // wParam carries the spin control's id and lParam its step. A spin bound to no role is
    // ignored, and the message always returns 0.
    const ViewRole role = RoleOfSpin(static_cast<int>(wParam));
    if (role != ViewRole::kCount) OnSpin(role, static_cast<std::int32_t>(lParam));
  }
  return 0;
}

bool BarcodeViewController::PreTranslateMessage(ui::Message& message) { return ui::Dialog::PreTranslateMessage(message); }

void BarcodeViewController::RegenerateIfLive() {}

double BarcodeViewController::ReadEditNumber(ui::WindowRef) { return 0; }
void BarcodeViewController::StepEdit(ui::WindowRef, double) {}
