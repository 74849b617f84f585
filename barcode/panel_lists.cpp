/*
 * Wraps list and check-box controls. FillList ignores a null list and clears the list before
 * adding the items in order.
 */
#include "barcode/panel_lists.h"

void FillList(ui::WindowRef list, std::span<const char16_t* const> items) {
  if (!list) return;
  ui::ResetContent(list);
  for (const char16_t* item : items) ui::AddItem(list, item);
}

void SetChecked(ui::WindowRef box, bool on) { ui::SetCheck(box, on ? ui::Check::kChecked : ui::Check::kUnchecked); }

bool IsChecked(ui::WindowRef box) { return ui::GetCheck(box) == ui::Check::kChecked; }
