// The list items that the linear and EAN/UPC panels share, in the order of their values, and the
// small control steps every panel repeats.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

// Size basis: 0 whole symbol, 1 without bearer bars, 2 bars only.
inline constexpr const char16_t* kSizeBasisItems[] = {u"シンボルの全幅(mm)×全高(mm):", u"ベアラバーを除く幅(mm)×高さ(mm):",
                                                      u"バーのみの幅(mm)×高さ(mm):"};
// Bearer kind: 0 frame, 1 top and bottom bars, 2 none.
inline constexpr const char16_t* kBearerKindItems[] = {u"枠ベアラバーの幅(mm):", u"上下ベアラバーの幅(mm):",
                                                       u"ベアラバーなし"};
// Text placement: 0 the standard format, 1 left, 2 centre, 3 right, 4 solid.
inline constexpr const char16_t* kTextPlacementItems[] = {u"標準フォーマット", u"左端", u"中央", u"右端", u"べた"};
// The colour slots of a symbol with bars and one text.
inline constexpr const char16_t* kBarsAndTextColorItems[] = {u"暗バー", u"文字"};

// Replaces the list's items (nothing without a list).
void FillList(ui::WindowRef list, std::span<const char16_t* const> items);
void SetChecked(ui::WindowRef box, bool on);
bool IsChecked(ui::WindowRef box);

// Each up-down of the dialog among ids gets the whole 32-bit range and one acceleration step of 1
// (the setters of their edits do the clamping).
void SetUnboundedSpins(const ui::Dialog& dialog, std::span<const int> ids);
// Fills the font combo box (nothing without one) with the host's fonts; their menu texts, which the
// panel keeps.
std::vector<std::u16string> FillFontList(ui::WindowRef combo);
