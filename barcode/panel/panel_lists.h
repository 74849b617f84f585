// The list items that several panels share, in the order of their values, and the small control
// steps every panel repeats.
#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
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
// The colour slots of a 2-D symbol: its dark modules and its text.
inline constexpr const char16_t* kModulesAndTextColorItems[] = {u"暗モジュール", u"文字"};
// The text placement codes 0-11 of a 2-D symbol: above, below, left and right, each at three points.
inline constexpr const char16_t* kMatrixPlacementItems[] = {u"上左", u"上中央", u"上右", u"下左", u"下中央", u"下右",
                                                            u"左上", u"左中央", u"左下", u"右上", u"右中央", u"右下"};
// The control-code list of a data field: item 0 is the list's caption, item n + 1 inserts the
// mnemonic of control character n (0-31), the last "<DEL>".
inline constexpr const char16_t* kControlCodeItems[] = {
    u"入力用制御コード", u"<NUL>", u"<SOH>", u"<STX>", u"<ETX>", u"<EOT>", u"<ENQ>", u"<ACK>", u"<BEL>", u"<BS>",
    u"<HT> ( <TAB> )", u"<LF>", u"<VT>", u"<FF>", u"<CR>", u"<SO>", u"<SI>", u"<DLE>", u"<DC1>", u"<DC2>", u"<DC3>",
    u"<DC4>", u"<NAK>", u"<SYN>", u"<ETB>", u"<CAN>", u"<EM>", u"<SUB>", u"<ESC>", u"<FS> ( <IS4> )",
    u"<GS> ( <IS3> )", u"<RS> ( <IS2> )", u"<US> ( <IS1> )", u"<DEL>"};
static_assert(std::size(kControlCodeItems) == 1 + 32 + 1);
// The module shapes of a 2-D symbol, in the order of their codes (ModuleShape).
inline constexpr const char16_t* kModuleShapeItems[] = {u"正方形", u"ライン", u"ドット（データ部分）", u"ドット（全て）"};
// The caption of a Latin-1 list.
inline constexpr const char16_t* kLatin1ListCaption = u"Latin-1 GR領域文字（非S-JIS）";

// What the 96 items of a Latin-1 list insert: "<NBSP>", U+00A1 to U+00AC, "<SHY>", U+00AE to U+00FF.
const std::array<std::u16string, 96>& Latin1Insertions();
// The items of a Latin-1 list: its caption, then the 96 insertions as they are shown.
std::span<const char16_t* const> Latin1ListItems();

// The host's yes/no question; true for yes. Raises ai::Error when the host cannot ask.
bool AskYesNoQuestion(const char* question);

// The host's information with a don't-show-again box, unless the user ticked that box before: the
// flag is the preference warningKey under kWarningFlagsPrefix, set when the box is ticked. Raises
// ai::Error when the host cannot show it.
void ShowInformationUnlessSilenced(const char* message, const char* warningKey);

// The selection of a data edit as the panel saved it when the edit lost the focus (UTF-16 offsets).
struct SavedSelection {
  std::int32_t start = 0;
  std::int32_t end = 0;
};
// Puts the saved selection back into the edit, replaces it (undoably) by text, and saves the caret
// behind the inserted text as the new selection, which the edit shows too. Nothing without an edit.
void InsertAtSavedSelection(ui::WindowRef edit, SavedSelection& saved, std::u16string_view text);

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
