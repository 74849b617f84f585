/*
 * Asks for a symbol width in a modal dialog and turns the typed text into millimetres or a refusal
 * message. RunWidthDialog fills the edit field with *answer, shows the dialog inside a
 * ModalDialogScope, and hands the typed text back only on OK. ReadWidthAnswer then reads that text
 * as a length in mm through ReadFieldNumber and picks the alert text.
 */
#include "barcode/panel/width_dialog.h"

#include <array>
#include <charconv>
#include <string>

#include "plugin/measurement.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/strings.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace {

// "%.4lf" without the locale's decimal mark.
std::string FormatMm(double value) {
  std::array<char, 64> text{};
  // to_chars ignores the locale, so the decimal mark is '.'; for example, 12.5 gives "12.5000". If
  // the buffer is too small, the result is "?".
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 4);
  return ec == std::errc() ? std::string(text.data(), end) : std::string("?");
}

class WidthDialog final : public ui::Dialog {
 public:
  WidthDialog(std::string message, std::u16string initial)
      : ui::Dialog(kWidthDialogId), message_(std::move(message)), initial_(std::move(initial)) {}

  bool OnInitDialog() override {
    SetWindowTextUtf8(Item(kWidthMessageId), message_);
    ui::SetText(Item(kWidthEditId), initial_);
    ui::SetFocus(Item(kWidthEditId));
    return false;
  }
  void OnOK() override {
    answer_ = ui::GetText(Item(kWidthEditId));
    EndDialog(ui::kIdOk);
  }
  const std::u16string& Answer() const { return answer_; }

 private:
  std::string message_;
  std::u16string initial_;
  std::u16string answer_;
};

}  // namespace

std::string WidthDialogMessage(double widthAt100) {
  return "現在表示の幅を指定することでバーコードシンボルの拡大縮小率を設定します。\n拡大縮小率 100% 時の幅は " +
         FormatMm(widthAt100) + "mm";
}

std::string WidthNotANumberMessage(std::string_view typed) {
  // A text of only spaces and tabs, or no text at all, counts as no input.
  if (typed.find_first_not_of(" \t") == std::string_view::npos)
    return "幅を mm で入力してください（入力がありません）。\n［バーコードQAVI7］";
  return "幅を数と単位で入力してください（入力は " + std::string(typed) + "）。\n［バーコードQAVI7］";
}

std::string WidthNotPositiveMessage(std::string_view typed) {
  return "幅は 0 より大きい長さで入力してください（入力は " + std::string(typed) + "）。\n［バーコードQAVI7］";
}

WidthAnswer ReadWidthAnswer(std::u16string_view typed) {
  const FieldNumber read = ReadFieldNumber(typed, FieldUnit::kMillimetres, kWidthFieldName);
  const std::string shown = FromHostText(std::u16string(typed));
  // ReadFieldNumber's own refusal takes precedence over the checks below.
  if (!read.refusal.empty()) return {std::nullopt, read.refusal + "。\n［バーコードQAVI7］"};
  if (!read.value) return {std::nullopt, WidthNotANumberMessage(shown)};
  // Written as !(x > 0) so that NaN is refused along with 0 and negative values.
  if (!(*read.value > 0)) return {std::nullopt, WidthNotPositiveMessage(shown)};
  return {read.value, {}};
}

std::u16string WidthDialogText(double width) { return ToHostText(FormatMm(width)); }

AIErr RunWidthDialog(std::u16string* answer, double widthAt100) {
  WidthDialog dialog(WidthDialogMessage(widthAt100), *answer);
  int result = ui::kDialogFailed;
  {
    ModalDialogScope modal;
    result = dialog.DoModal(nullptr);
  }
  if (result == ui::kIdOk) {
    *answer = dialog.Answer();
    return kNoErr;
  }
  // Any result other than OK or Cancel counts as the dialog failing to show.
  return result == ui::kIdCancel ? kCanceledErr : kCantHappenErr;
}
