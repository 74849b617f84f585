#include "barcode/panel/width_dialog.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "plugin/ui/dialog_helpers.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/strings.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace {

// "%.4lf" without the locale's decimal mark.
std::string FormatMm(double value) {
  std::array<char, 64> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 4);
  return ec == std::errc() ? std::string(text.data(), end) : std::string("?");
}

class WidthDialog final : public ui::Dialog {
 public:
  WidthDialog(std::string message, std::string initial)
      : ui::Dialog(kWidthDialogId), message_(std::move(message)), initial_(std::move(initial)) {}

  bool OnInitDialog() override {
    SetWindowTextUtf8(Item(kWidthMessageId), message_);
    SetWindowTextUtf8(Item(kWidthEditId), initial_);
    ui::SetFocus(Item(kWidthEditId));
    return false;
  }
  void OnOK() override {
    // At most 255 bytes of the answer, cut at a character boundary.
    std::array<char, 256> answer{};
    GetWindowTextUtf8(Item(kWidthEditId), answer);
    answer_ = answer.data();
    EndDialog(ui::kIdOk);
  }
  const std::string& Answer() const { return answer_; }

 private:
  std::string message_;
  std::string initial_;
  std::string answer_;
};

}  // namespace

std::string WidthDialogMessage(double widthAt100) {
  return "現在表示の幅を指定することでバーコードシンボルの拡大縮小率を設定します。\n拡大縮小率 100% 時の幅は " +
         FormatMm(widthAt100) + "mm";
}

double ParseWidthAnswer(std::string_view text) {
  constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = kNotANumber;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return kNotANumber;
  return value;
}

AIErr RunWidthDialog(double* width, double widthAt100) {
  WidthDialog dialog(WidthDialogMessage(widthAt100), FormatMm(*width));
  int result = ui::kDialogFailed;
  {
    ModalDialogScope modal;
    result = dialog.DoModal(nullptr);
  }
  if (result == ui::kIdOk) {
    *width = ParseWidthAnswer(dialog.Answer());
    return kNoErr;
  }
  return result == ui::kIdCancel ? kCanceledErr : kCantHappenErr;
}
