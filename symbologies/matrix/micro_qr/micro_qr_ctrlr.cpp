/*
 * Carries the Micro QR panel's settings into the parameter block and reports the data check back
 * to the panel. ApplyPanelData copies the record's typed data and list indexes into the block and
 * may rewrite control bytes as mnemonics in both the block and the record. It then saves the text
 * as the panel data and runs CheckIntoUsage, which goes through FormatUsageText to
 * CheckMicroQrData. FormatUsageText sets overCapacity, which CheckIntoUsage reads right after.
 * FormatSymbolSize reads the version that the last check left in the block.
 */
#include "symbologies/matrix/micro_qr/micro_qr_ctrlr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "symbologies/matrix/micro_qr/micro_qr_art.h"
#include "symbologies/matrix/micro_qr/micro_qr_view.h"
#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/structured_append.h"

MicroQrPanelData gMicroQrPanelData;

namespace {

constexpr const char* kMicroQrBlockName = "Params_MicroQR";

void CopyMicroQrText(std::span<char> out, std::string_view text) {
  // The whole field is zeroed before the bounded copy, so no byte of a longer earlier text remains
  // after the new one.
  std::fill(out.begin(), out.end(), '\0');
  CopyUtf8Bounded(out, text);
}

}  // namespace

MicroQRCtrlr::MicroQRCtrlr(void** slot) {
  // The data parts of the last check are freed (InitMicroQrParams), not only forgotten.
  BuildOwnPanel(slot, kMicroQrBlockName, InitMicroQrParamsOf, NewMicroQrView, micro_qr_ids::kDetailsDivider);
}

int MicroQRCtrlr::ApplyPanelData(MicroQrPanelData& record, bool* rewritten) {
  MicroQrParams& p = Block();
  // Forcing the last byte to 0 keeps strnlen and the view inside the field.
  record.dataText[sizeof record.dataText - 1] = '\0';
  const std::string_view typed(record.dataText, strnlen(record.dataText, sizeof record.dataText));
  CopyMicroQrText(p.data, typed);
  p.level = record.levelIndex;
  // The list indexes sit 2 above the block values, so a version index of 3 stores 1 and index 0
  // stores -2.
  p.requestedVersion = static_cast<std::int16_t>(record.versionIndex - 2);
  p.mode = static_cast<std::int16_t>(record.modeIndex - 2);
  p.mask = static_cast<std::int16_t>(record.maskIndex - 2);
  ClampMicroQrParams(p);

  bool changed = false;
  // The record's text is rewritten only when the block's was, with EncodeControlMnemonics
  // returning 1, so the panel shows what the block holds.
  if (HasQrFamilyControlByte(std::string_view(p.data, strnlen(p.data, sizeof p.data))) &&
      EncodeControlMnemonics(std::span<char>(p.data, sizeof p.data), p.lineEndCode, 0) == 1) {
    CopyMicroQrText(record.dataText, std::string_view(p.data, strnlen(p.data, sizeof p.data)));
    changed = true;
  }
  if (rewritten) *rewritten = changed;

  // panelData keeps the text as it stands before the check, because CheckMicroQrData converts
  // p.data in place.
  CopyMicroQrText(p.panelData, std::string_view(p.data, strnlen(p.data, sizeof p.data)));
  const int fits = CheckIntoUsage(record.usageText);
  record.version = fits ? p.version : -1;
  // The mode is read back after the check, so the record's index follows the value the block holds
  // then.
  record.modeIndex = static_cast<std::int16_t>(p.mode + 2);
  return fits ? 0 : 1;
}

int MicroQRCtrlr::FormatUsageText(std::span<char> text) {
  MicroQrParams& p = Block();
  std::int32_t capacity = -1, length = 0;
  const int fits = CheckMicroQrData(p, &capacity, &length);
  // The buffer is twice the usage size, and the text is then handed to a field of at most
  // kMicroQrUsageTextBytes bytes.
  char buffer[kMicroQrUsageTextBytes * 2];
  // over what the version holds: the count and the limit stay, "?" before them
  overCapacity = QrFamilyOverCapacity(fits, capacity, length);
  // capacity stays at -1 when the check gives none, and the version is then not shown.
  if (capacity >= 0)
    std::snprintf(buffer, sizeof buffer, "%s %ld / %ld （型番: M%d ）", overCapacity ? "?" : "", static_cast<long>(length),
                  static_cast<long>(capacity), static_cast<int>(p.version));
  else
    std::snprintf(buffer, sizeof buffer, " %ld / ?", static_cast<long>(length));
  PutQrFamilyText(text.first(std::min(text.size(), kMicroQrUsageTextBytes)), buffer);
  return fits;
}

int MicroQRCtrlr::CheckIntoUsage(std::span<char> text) {
  overCapacity = false;
  const int fits = FormatUsageText(text);
  if (!fits && !overCapacity) PutQrFamilyRefusedUsage(text, Block());
  return fits;
}

void MicroQRCtrlr::FormatSymbolSize(std::span<char> text) {
  // The refused text goes in first, so a version outside 1..4 leaves it in place.
  PutQrFamilyText(text, kQrRefusedUsage);
  const MicroQrParams& p = Block();
  if (p.version < 1 || p.version > 4) return;
  const QrFamilyExtent extent = MicroQrSymbolExtent(p);
  FormatQrFamilySize(extent.width, extent.height, text);
}

void MicroQRCtrlr::ResolveTextStyle() {
  TextStyle& style = Block().textStyle;
  // A style with no font name is resolved with kMicroQrTextHeightMm, and one that names a font
  // with 0.
  ResolveTextFont(style, style.fontName[0] == 0 ? kMicroQrTextHeightMm : 0);
}
