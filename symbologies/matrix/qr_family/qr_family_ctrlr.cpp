#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"

#include <algorithm>

#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/gs1/gs1_fault_note.h"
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

void PutQrFamilyRefusedUsage(std::span<char> usage, std::string_view typed, std::int16_t modeChoice, bool gs1) {
  std::string text(kQrRefusedUsage);
  if (modeChoice == -1 || modeChoice == 5 || modeChoice == 6)
    if (const auto refusal = ConvertQrShiftJis(typed, modeChoice, nullptr)) {
      PutQrFamilyText(usage, text + " " + QrShiftJisRefusalNote(*refusal));
      return;
    }
  if (const std::string_view fault = gs1 ? Gs1FaultNote() : std::string_view(); !fault.empty())
    text += " " + std::string(fault);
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
