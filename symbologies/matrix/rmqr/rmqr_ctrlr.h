// `rMQRCtrlr`: the logic half of the rMQR panel (type 25). Its constructor builds the whole panel:
// the "Params_rMQR" block with its initial values, the dialog (template 849) and the shown panel.
// The panel hands its data-related settings over in the module's one `RmqrPanelData` record.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"

// The rMQR panel's data-related settings as list items, the usage text and the data text.
struct RmqrPanelData {
  std::int16_t levelIndex = 0;     // 0 M, 1 H
  std::int16_t versionIndex = 0;   // version choice + 2
  std::int16_t strategyIndex = 0;  // RmqrVersionOrder
  std::int16_t modeIndex = 0;      // mode choice + 2
  std::int32_t gs1 = 0;
  std::int32_t lineBreakPerAi = 0;
  char excluded[32] = {};
  std::int16_t lineEndIndex = 2;
  char usageText[kQrUsageTextBytes] = {};
  std::string dataText;  // UTF-8; longer than kQrPanelTextBytes is refused, never cut
};
// The module's one record.
RmqrPanelData& ModuleRmqrPanelData();

class rMQRCtrlr : public QrFamilyCtrlr<RmqrParams> {
 public:
  // The controller alone, for a block and view set up by the caller.
  rMQRCtrlr() = default;
  // The whole panel: the block allocated into *slot and made the current block, the data parts of
  // an earlier check freed, its initial values ("Last Setting", or the factory values and a new
  // preset file), the dialog and the panel shown with the width of its details area. Throws
  // `ai::Error` on a host failure; the block is then in *slot for the factory to take back.
  explicit rMQRCtrlr(void** slot);

  // Stores the record (data, level, version, strategy, mode, GS1, the excluded characters only
  // with GS1), rewritten with mnemonics as QRCtrlr::ApplyPanelData does, and checks. 0 when the
  // data fit, 1 otherwise (usage "?").
  int ApplyPanelData(RmqrPanelData& record, bool* rewritten);
  // " %ld / %ld （型番: %s ）" with the version's name (R7x43 ...), " %ld / ?" without a capacity;
  // the check's result.
  int FormatUsageText(std::span<char> text) override;
  // (width + 2 x quiet zone) x module size by (height + 2 x quiet zone) x module size of the
  // chosen version.
  int FormatSymbolSize(std::span<char> text) override;
};

// The name of rMQR version 1-32 ("R7x43" ... "R17x139"); empty outside.
std::string RmqrVersionName(int version);
