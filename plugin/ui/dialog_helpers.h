// Control texts and numbers as UTF-8 and doubles, child placement, font combo boxes and
// control-character mnemonics.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window.h"

// A control's UTF-16 text as UTF-8 in out, cut at a character boundary so that the end zero fits.
// Raises ai::Error when the host cannot convert the text.
void CStringToUtf8(std::u16string_view text, std::span<char> out);
// The window's text as UTF-8 in out, cut at a character boundary so that the end zero fits.
// Raises ai::Error when the host cannot convert the text.
void GetWindowTextUtf8(ui::WindowRef window, std::span<char> out);
void SetWindowTextUtf8(ui::WindowRef window, std::string_view utf8);
// The value in decimal.
void SetWindowInteger(std::int32_t value, ui::WindowRef window);
// The value as the host formats it with 4 decimals (at most 128 characters).
void SetWindowReal(double value, ui::WindowRef window);
// The length in points as the host formats it in the ruler unit, with the unit's label and 4
// decimals (at most 128 characters); in points for an unknown ruler unit.
void SetWindowMeasurement(double points, ui::WindowRef window, std::int32_t rulerUnit);

// Moves a child control by (dx, dy) in its dialog's client coordinates, size unchanged.
void MoveChildWindow(ui::WindowRef dialog, ui::WindowRef child, std::int32_t dx, std::int32_t dy);
// Grows a child control by (dx, dy), position unchanged.
void ResizeChildWindow(ui::WindowRef dialog, ui::WindowRef child, std::int32_t dx, std::int32_t dy);

// Font menus. The mark after the name of a font whose information flag is 0, and the suffixes of
// the font kinds.
inline constexpr std::string_view kFontFlagMark = "\u25C6";  // "◆"
inline constexpr std::string_view kOpenTypeSuffix = "\t [OpenType]";
inline constexpr std::string_view kTrueTypeSuffix = "\t [TrueType]";
// The menu texts of the host's fonts, in the host's order (fonts whose name or information cannot
// be had are left out), and the combo box's drop-down width set to fit the widest.
std::vector<std::u16string> BuildFontMenu(ui::WindowRef combo);
// Selects the combo box item of a font: displayName is the user-interface name with its kind's
// suffix (UTF-8); fontInfoFlag 0 adds the mark as the menu does. Returns the index or -1.
int SelectFontInCombo(std::string_view displayName, std::int32_t fontInfoFlag, ui::WindowRef combo);
// The menu text of a display name: the mark inserted before the "\t [" suffix (or appended).
std::string MarkedFontMenuText(std::string_view displayName);

// Control-character mnemonics: entries 0-7 the code-set controls of Code 128, 8-39 the control
// characters 0-31, 40 DEL.
inline constexpr std::array<std::string_view, 41> kControlMnemonics = {
    "<CODE A>", "<CODE B>", "<CODE C>", "<SHIFT>", "<FNC 1>", "<FNC 2>", "<FNC 3>", "<FNC 4>",  // 0-7
    "<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>",                     // 0x00-0x07
    "<BS>",  "<HT>",  "<LF>",  "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",                      // 0x08-0x0F
    "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",                     // 0x10-0x17
    "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>",                      // 0x18-0x1F
    "<DEL>",                                                                                    // 0x7F
};
static_assert(kControlMnemonics.size() == 41);
// Replaces the edit field's selection (undoably) with the mnemonic of control character n (32 or
// more: "<DEL>") and returns its length in bytes. A negative n has no mnemonic: nothing is
// inserted and 0 is returned.
int InsertControlMnemonic(int n, ui::WindowRef edit);
