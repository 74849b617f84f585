#include "barcode/panel/panel_lists.h"

#include <cstdint>
#include <limits>

#include "plugin/ui/dialog_helpers.h"

void FillList(ui::WindowRef list, std::span<const char16_t* const> items) {
  if (!list) return;
  ui::ResetContent(list);
  for (const char16_t* item : items) ui::AddItem(list, item);
}

void SetChecked(ui::WindowRef box, bool on) { ui::SetCheck(box, on ? ui::Check::kChecked : ui::Check::kUnchecked); }

bool IsChecked(ui::WindowRef box) { return ui::GetCheck(box) == ui::Check::kChecked; }

void SetUnboundedSpins(const ui::Dialog& dialog, std::span<const int> ids) {
  for (const int id : ids) {
    if (ui::WindowRef spin = dialog.Item(id)) {
      ui::SetSpinRange(spin, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
      ui::SetSpinAccel(spin, {{0, 1}});
    }
  }
}

std::vector<std::u16string> FillFontList(ui::WindowRef combo) {
  if (!combo) return {};
  std::vector<std::u16string> texts = BuildFontMenu(combo);
  for (const std::u16string& text : texts) ui::AddItem(combo, text);
  return texts;
}
