// The width dialog: the user gives the width the symbol should have, and the panel's scale follows
// from it.
#pragma once
#include <string>
#include <string_view>

#include "platform/host_types.h"

inline constexpr int kWidthDialogId = 170;  // resources/dialogs/170.json
inline constexpr int kWidthMessageId = 1701;
inline constexpr int kWidthEditId = 1703;

inline constexpr const char* kWidthOutOfRangeMessage =
    "拡大縮小率が範囲外になりますので幅サイズを指定し直してください。\n［バーコードQAVI7］";

// The dialog's message for a symbol whose width at 100 % is widthAt100 mm.
std::string WidthDialogMessage(double widthAt100);

// The answer typed into the dialog as a number of millimetres: leading spaces skipped, the number
// read as far as it goes. NaN when it does not start with a finite number ("nan" and "inf" are not
// numbers either).
double ParseWidthAnswer(std::string_view text);

// Shows the dialog with *width (mm) as the initial text. When the user confirms, *width becomes
// the answer (ParseWidthAnswer) and the result is 0; kCanceledErr when cancelled (width as it
// was), kCantHappenErr when the dialog cannot be shown.
AIErr RunWidthDialog(double* width, double widthAt100);
