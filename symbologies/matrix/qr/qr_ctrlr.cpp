/*
 * Moves the QR Code panel's settings between the module's one QRPanelData record and the QrParams
 * block, turning list indices into stored choices and back. It re-checks the data with CheckQrData
 * after each store. The usage line and the symbol size come from the block as the last check left
 * it.
 */
#include "symbologies/matrix/qr/qr_ctrlr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "barcode/panel/data_fault.h"
#include "plugin/suites.h"
#include "plugin/strings.h"
#include "platform/suites/user.h"
#include "symbologies/matrix/qr/qr_art.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr/qr_symbol.h"

namespace {

// The data format kinds whose data are for mobile phones ("ケータイ用フォーマット"): never UTF-8,
// never GS1.
bool IsQrPhoneFormatKind(std::int16_t kind) { return kind >= 2 && kind <= 15; }

}  // namespace

// A function-local static, made on the first call and shared by every caller.
QRPanelData& ModuleQrPanelData() {
  static QRPanelData record;
  return record;
}

int QRCtrlr::GetPanelData(QRPanelData& r) {
  QrParams& p = Block();
  r.modelIndex = p.model;
  r.levelIndex = p.level;
  // Each index is the stored choice plus an offset, so negative choices are the first items: mode
  // -2 is item 0, and parts -1 is item 0.
  r.versionIndex = static_cast<std::int16_t>((p.model == 0 ? p.model1Version : p.model2Version) + 2);
  r.modeIndex = static_cast<std::int16_t>(p.modeChoice + 2);
  r.partsIndex = static_cast<std::int16_t>(p.partsChoice + 1);
  r.gs1 = p.gs1;
  r.lineBreakPerAi = p.lineBreakPerAi;
  std::memcpy(r.excluded, p.excluded, sizeof r.excluded);
  // The last byte is set to NUL so the copied field ends in a terminator even when it is full.
  r.excluded[sizeof r.excluded - 1] = '\0';
  r.dataFormatKind = p.dataFormatKind;
  r.columnsIndex = static_cast<std::int16_t>(p.columns - 1);
  r.lineEndIndex = p.lineEndCode;
  r.maskIndex = static_cast<std::int16_t>(p.mask + 2);
  // Restored before display because a check converts the data in place.
  RestoreQrFamilyData(p.data, p.enteredData);
  r.dataText.assign(p.data, strnlen(p.data, sizeof p.data));
  return CheckPanelData(true, r.usageText);
}

int QRCtrlr::ApplyPanelData(QRPanelData& r, bool* rewritten) {
  QrParams& p = Block();
  // Data longer than the field, or whose display form is, are refused whole, never cut.
  const bool accepted = StorePanelText(r.dataText, rewritten);
  p.model = r.modelIndex == 0 ? 0 : 1;
  p.level = static_cast<std::int16_t>(std::clamp<int>(r.levelIndex, 0, 3));
  std::int16_t& version = p.model == 0 ? p.model1Version : p.model2Version;
  version = static_cast<std::int16_t>(r.versionIndex - 2);
  HoldQrFamilyChoice(version, kQrVersionAutomatic, kQrVersionAutomatic, 0, p.model == 0 ? 13 : 39);
  p.modeChoice = static_cast<std::int16_t>(r.modeIndex - 2);
  HoldQrFamilyChoice(p.modeChoice, -2, -2, -1, 6);
  p.partsChoice = static_cast<std::int16_t>(r.partsIndex - 1);
  HoldQrFamilyChoice(p.partsChoice, -1, -1, 1, kQrMaxParts);
  p.gs1 = r.gs1 ? 1 : 0;
  p.dataFormatKind = static_cast<std::int16_t>(std::clamp<int>(r.dataFormatKind, 0, kQrLastDataFormatKind));
  // Tested after the kind is clamped, so only kinds 2 to 15 turn mode -2 into -1 and show the
  // message.
  if (p.modeChoice == -2 && IsQrPhoneFormatKind(p.dataFormatKind)) {
    p.modeChoice = -1;
    HostSuite<AIUserSuite>()->MessageAlert(ToHostText(kQrUtf8FormatMessage).c_str());
  }
  p.columns = static_cast<std::int16_t>(std::clamp<int>(r.columnsIndex + 1, 1, kQrColumnsAutomatic));
  p.mask = static_cast<std::int16_t>(r.maskIndex - 2);
  HoldQrFamilyChoice(p.mask, -2, -2, 0, 7);
  // Runs after gs1 was taken from the record, so these kinds override the record's GS1 setting.
  if (IsQrPhoneFormatKind(p.dataFormatKind)) p.gs1 = 0;
  std::memset(p.excluded, 0, sizeof p.excluded);
  // The field is cleared first and at most one byte less than the record's field is copied, so
  // without GS1 it stays empty.
  if (p.gs1) std::memcpy(p.excluded, r.excluded, strnlen(r.excluded, sizeof r.excluded - 1));

  const int refused = CheckPanelData(accepted, r.usageText);
  // The mode may have changed above, so the record gets the block's final mode back.
  r.modeIndex = static_cast<std::int16_t>(p.modeChoice + 2);
  return refused;
}

int QRCtrlr::FormatUsageText(std::span<char> text) {
  QrParams& p = Block();
  RestoreQrFamilyData(p.data, p.enteredData);
  std::int32_t capacity = -1, length = 0;
  const int fits = CheckQrData(p, &capacity, &length);
  // Formatted into a local line first, then handed to PutQrFamilyText for the span.
  char line[kQrUsageTextBytes * 2];
  const auto len = static_cast<long>(length);
  overCapacity = QrFamilyOverCapacity(fits, capacity, length);
  // over what the version holds: the count and the limit stay, "?" before them (the check named the fault)
  const char* head = overCapacity ? "?" : "";
  // A negative capacity means the engine gave no figure, so only the length is shown.
  if (capacity < 0)
    std::snprintf(line, sizeof line, " %ld / ?", len);
  else if (p.partsCount <= 1)
    std::snprintf(line, sizeof line, "%s %ld / %ld （型番: %d　単独）", head, len, static_cast<long>(capacity),
                  static_cast<int>(p.chosenVersion));
  else
    std::snprintf(line, sizeof line, "%s %ld / %ld （型番: %d  連結数: %d）", head, len, static_cast<long>(capacity),
                  static_cast<int>(p.chosenVersion), static_cast<int>(p.partsCount));
  PutQrFamilyText(text, line);
  return fits;
}

int QRCtrlr::FormatSymbolSize(std::span<char> text) {
  const QrParams& p = Block();
  // Without a chosen version, the refused usage text is shown instead of a size.
  if (p.chosenVersion < 1 || p.chosenVersion > 40) {
    PutQrFamilyText(text, kQrRefusedUsage);
    return 0;
  }
  const QrFamilyExtent extent = QrSetExtent(p);
  FormatQrFamilySize(extent.width, extent.height, text);
  return 0;
}

BarcodeCtrlr* NewQrCtrlr() { return new QRCtrlr; }
