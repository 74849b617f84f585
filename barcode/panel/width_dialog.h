// The width dialog: the user gives the width the symbol should have, and the panel's scale follows
// from it.
#pragma once
#include <optional>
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

// The answer typed into the dialog, read as every number field of the panels reads a length in mm
// (ReadFieldNumber: full-width digits as ASCII, a length label converted, "4cm" 40 mm, "1.5in"
// 38.1 mm): the width in mm, or why the text is no width, as the alert says it: a label of no
// length or a decimal comma named with the unit ("「幅」は mm で入力してください（入力は 40,5）"), no
// number (WidthNotANumberMessage), a width of 0 or less (WidthNotPositiveMessage).
struct WidthAnswer {
  std::optional<double> mm;
  std::string refusal;
};
WidthAnswer ReadWidthAnswer(std::u16string_view typed);
// The dialog's field, as the refusal names it.
inline constexpr const char* kWidthFieldName = "幅";

// The refusals' texts, naming the answer as typed.
std::string WidthNotANumberMessage(std::string_view typed);
std::string WidthNotPositiveMessage(std::string_view typed);

// Shows the dialog with *answer as the initial text. When the user confirms, *answer becomes the
// text typed and the result is 0; kCanceledErr when cancelled (answer as it was), kCantHappenErr
// when the dialog cannot be shown.
AIErr RunWidthDialog(std::u16string* answer, double widthAt100);
// The width as the dialog first shows it: mm with 4 decimals.
std::u16string WidthDialogText(double width);
