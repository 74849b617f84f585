// `MicroQRCtrlr`: the logic half of the Micro QR panel (type 24). Its constructor builds the whole
// panel: the "Params_MicroQR" block with its initial values, the dialog and the shown panel. The
// panel hands its data-related settings over in the module's one `MicroQrPanelData` record; every
// change of them re-checks the data at once.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "symbologies/matrix/matrix_ctrlr.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"

inline constexpr std::size_t kMicroQrPanelTextBytes = 65535;  // the data edit's text, UTF-8
inline constexpr std::size_t kMicroQrUsageTextBytes = 64;

// The panel's data-related settings as list items, the usage text and the data text.
struct MicroQrPanelData {
  std::int16_t levelIndex = 0;    // 0 L, 1 M, 2 Q
  std::int16_t versionIndex = 0;  // 0 automatic, 2..5 M1..M4
  std::int16_t version = -1;      // of the last check, 1..4; -1 when the data do not fit
  std::int16_t modeIndex = 0;     // mode + 2
  std::int16_t maskIndex = 0;     // mask + 2
  char usageText[kMicroQrUsageTextBytes] = {};
  std::int16_t lineEndIndex = 2;  // lineEndCode
  char dataText[kMicroQrPanelTextBytes + 1] = {};
};
// The module's one record.
extern MicroQrPanelData gMicroQrPanelData;

// The text and correction setters are the 2-D panels' (MatrixPanelCtrlr).
class MicroQRCtrlr : public MatrixPanelCtrlr<MicroQrParams> {
 public:
  // The controller alone, for a block and view set up by the caller.
  MicroQRCtrlr() = default;
  // The whole panel: the block allocated into *slot (and made the current block), the data-part
  // blocks of an earlier check freed, its initial values ("Last Setting", or the factory values
  // and a new preset file), the dialog and the panel shown with the width of its details area.
  // Throws `ai::Error` on a host failure; the block is then in *slot for the factory to take back.
  explicit MicroQRCtrlr(void** slot);

  // The record into the block (data, level, requested version, mode, mask), the data rewritten
  // with mnemonics when it holds control bytes (*rewritten set, and the record's data text too),
  // the typed data kept and the data checked: the record's usage text and version. 0 when the
  // data fit, 1 otherwise (usage "?", version -1).
  int ApplyPanelData(MicroQrPanelData& record, bool* rewritten);
  // Checks the data: " %ld / %ld （型番: M%d ）" with the data count, capacity and version ("?"
  // before it when the data pass the capacity), or " %ld / ?" without a capacity. The check's result.
  int FormatUsageText(std::span<char> text);
  // FormatUsageText, and for refused data "?" with the fault the usage can name
  // (PutQrFamilyRefusedUsage), except over the capacity: the count and the limit stay, "?" before
  // them. The check's result.
  int CheckIntoUsage(std::span<char> text);
  // The side with the quiet zones, in the document's ruler unit with its label and 4 decimals,
  // twice, joined by " x " ("?" before a check found a version). At most 127 bytes.
  void FormatSymbolSize(std::span<char> text);

  // Looks the text style's font up again; a style that names no font takes the label font.
  void ResolveTextStyle();

 private:
  bool overCapacity = false;  // the last usage text counts data over the symbol's capacity
};
