#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"

#include <algorithm>

#include "barcode/panel/data_fault.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/qr_shift_jis.h"

bool HasQrFamilyControlByte(std::string_view typed) {
  return std::any_of(typed.begin(), typed.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

int QrFamilyDisplayForm(std::string_view typed, std::int16_t lineEndCode, std::string* shown) {
  shown->clear();
  if (!HasQrFamilyControlByte(typed)) return 0;
  std::string form = QrMnemonicText(typed, lineEndCode, 0, nullptr);
  if (form.size() > kQrPanelTextBytes) return -1;
  *shown = std::move(form);
  return 1;
}

void PutQrFamilyText(std::span<char> out, std::string_view text) {
  out = out.first(std::min(out.size(), kQrUsageTextBytes));
  std::fill(out.begin(), out.end(), '\0');
  CopyUtf8Bounded(out, text);
}

namespace {

// The first character of the element strings as the symbol holds them (QR Code's FNC1 convention:
// a separator is "%") that a fixed mode cannot hold, named: "数字モードにない文字: A"; "" when
// every one fits or the mode is not fixed. The delimiters and excluded characters, never encoded,
// are not judged.
std::string Gs1ModeNote(const Gs1Reading& reading, std::int16_t modeChoice) {
  const char* label = modeChoice == 2   ? "数字モードにない文字: "
                      : modeChoice == 3 ? "英数字モードにない文字: "
                      : modeChoice == 6 ? "漢字モードにない文字: "
                                        : nullptr;
  if (!label) return "";
  for (const Gs1Element& e : reading.elements) {
    for (const std::string_view part : {e.ai.view(), e.value.view()})
      for (std::size_t i = 0; i < part.size(); ++i) {
        if (QrModeHolds(modeChoice, part[i])) continue;
        std::size_t end = i + 1;
        while (end < part.size() && (static_cast<unsigned char>(part[end]) & 0xC0) == 0x80) ++end;
        return label + std::string(part.substr(i, end - i));
      }
    if (e.separatorAfter && !QrModeHolds(modeChoice, '%')) return std::string(label) + "FNC1（AI の区切り）";
  }
  return "";
}

}  // namespace

void PutQrFamilyRefusedUsage(std::span<char> usage, std::string_view typed, std::int16_t modeChoice, bool gs1,
                             std::string_view excluded) {
  std::string text(kQrRefusedUsage);
  if (gs1) {
    // GS1 data: the fault of their one reading, else the first encoded character the mode cannot
    // hold (the AI delimiters are never encoded, so they are never named)
    const Gs1Reading reading = ReadGs1Text(typed, excluded, '%');
    const std::string note = reading.Ok() ? Gs1ModeNote(reading, modeChoice) : Gs1FaultText(reading.fault);
    NoteDataFault(note);  // the fault line names it too, unless the check named a fault first
    PutQrFamilyText(usage, note.empty() ? text : text + " " + note);
    return;
  }
  if (modeChoice == -1 || modeChoice == 5 || modeChoice == 6)
    if (const auto refusal = ConvertQrShiftJis(typed, modeChoice, nullptr)) text += " " + QrShiftJisRefusalNote(*refusal);
  PutQrFamilyText(usage, text);
}

void FormatQrFamilySize(double widthPt, double heightPt, std::span<char> text) {
  if (text.empty()) return;
  PutQrFamilyText(text, kQrRefusedUsage);
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  const std::int32_t rulerUnit = gQaviGlobals ? gQaviGlobals->rulerUnits : 3;
  const std::int32_t unit = HostUnitOfRulerUnit(rulerUnit).value_or(kAIPointUnits);
  std::u16string width, height;
  if (!user || user->FormatMeasurement(widthPt, unit, 4, &width) != kNoErr ||
      user->FormatMeasurement(heightPt, unit, 4, &height) != kNoErr)
    return;
  PutQrFamilyText(text, FromHostText(width) + " x " + FromHostText(height));
}
