// `QRCtrlr`: the logic half of the QR Code panel (type 23). The controller factory builds it step
// by step (the block "Params_QR" with `InitQrParams`, then the dialog). The panel hands its
// data-related settings over in the module's one `QRPanelData` record; every change of them
// re-checks the data at once and answers with the usage text.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"
#include "symbologies/matrix/qr/qr_params.h"

// The QR Code panel's data-related settings as list items, the usage text and the data text.
struct QRPanelData {
  std::int16_t modelIndex = 1;     // 0 Model 1, 1 Model 2
  std::int16_t levelIndex = 1;     // 0 L, 1 M, 2 Q, 3 H
  std::int16_t versionIndex = 0;   // version choice of the current model + 2
  std::int16_t modeIndex = 0;      // mode choice + 2
  std::int16_t partsIndex = 0;     // parts choice + 1
  std::int32_t gs1 = 0;
  std::int32_t lineBreakPerAi = 0;
  char excluded[32] = {};
  std::int16_t dataFormatKind = 0;
  std::int16_t columnsIndex = 16;  // columns - 1: 16 is automatic
  std::int16_t lineEndIndex = 2;
  std::int16_t maskIndex = 0;      // mask + 2
  char usageText[kQrUsageTextBytes] = {};
  std::string dataText;            // UTF-8; longer than kQrPanelTextBytes is refused, never cut
};
// The module's one record.
QRPanelData& ModuleQrPanelData();

// The information shown when "UTF-8（推奨）" meets a stored data format kind 2 to 15.
inline constexpr const char* kQrUtf8FormatMessage =
    "ケータイ用フォーマットデータには UTF-8 モードは指定できません。推奨モードに変更します。";

class QRCtrlr : public QrFamilyCtrlr<QrParams> {
 public:
  // Fills the record from the block (the data restored from the entered data) and checks: the
  // usage text, or "?". Nonzero when the data cannot be encoded.
  int GetPanelData(QRPanelData& record);
  // Stores the record (data, model, level, the current model's version, mode, parts, GS1, data
  // format kind, columns, mask, the excluded characters only with GS1), the data rewritten with
  // mnemonics when they hold control bytes (*rewritten set, and the record's data text too), the
  // entered data kept and the data checked. "UTF-8（推奨）" with a data format kind 2 to 15
  // becomes the recommended mode, with an information; such a kind also switches GS1 off. Data
  // (or their display form) longer than kQrPanelTextBytes are refused whole: the block keeps its
  // data. 0 when the data fit, 1 otherwise (usage "?").
  int ApplyPanelData(QRPanelData& record, bool* rewritten);
  // " %ld / %ld （型番: %d　単独）" or " %ld / %ld （型番: %d  連結数: %d）" (length, capacity,
  // version and parts), " %ld / ?" without a capacity; the check's result.
  int FormatUsageText(std::span<char> text) override;
  // The set's width and height (QrSetExtent).
  int FormatSymbolSize(std::span<char> text) override;
};

// The factory's class of type 23.
BarcodeCtrlr* NewQrCtrlr();
