/*
 * Ties the rMQR panel to its parameter block. The constructor builds the block and the panel.
 * ApplyPanelData maps the panel's list indices into the block and checks. FormatUsageText and
 * FormatSymbolSize render the check's figures and the chosen version's size as panel text.
 * FormatSymbolSize reads the version left by the last check, so it shows the size that check
 * chose.
 */
#include "symbologies/matrix/rmqr/rmqr_ctrlr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/rmqr/rmqr_art.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"
#include "symbologies/matrix/rmqr/rmqr_view.h"

namespace {

constexpr const char* kRmqrBlockName = "Params_rMQR";

}  // namespace

RmqrPanelData& ModuleRmqrPanelData() {
  // A function-local static: the module's single record, made on the first call and shared by
  // every caller.
  static RmqrPanelData record;
  return record;
}

std::string RmqrVersionName(int version) {
  if (version < 1 || version > kRmqrVersionCount) return {};
  const RmqrSize& size = kRmqrSizes[static_cast<std::size_t>(version - 1)];
  // Height comes before width: a size 7 high and 43 wide is named "R7x43".
  return "R" + std::to_string(size.height) + "x" + std::to_string(size.width);
}

rMQRCtrlr::rMQRCtrlr(void** slot) {
  // The data parts of the last check are freed with their blocks (InitRmqrParams), not only
  // forgotten; then "Last Setting" or the factory values with a new preset file.
  BuildOwnPanel(slot, kRmqrBlockName, InitRmqrParamsOf, NewRmqrView, rmqr_ids::kDetailsDivider);
}

int rMQRCtrlr::ApplyPanelData(RmqrPanelData& r, bool* rewritten) {
  RmqrParams& p = Block();
  // Data longer than the field, or whose display form is, are refused whole, never cut.
  const bool accepted = StorePanelText(r.dataText, rewritten);
  // The list index is the choice + 2, so index 0 gives -2 and index 1 gives -1. HoldQrFamilyChoice
  // then settles the value against the automatic choice and the range 0 to count - 1.
  p.requestedVersion = static_cast<std::int16_t>(r.versionIndex - 2);
  HoldQrFamilyChoice(p.requestedVersion, kRmqrVersionAutomatic, kRmqrVersionAutomatic, 0, kRmqrVersionCount - 1);
  // Strategy indices outside 0-3 are pinned to the nearer end: 7 gives 3 and -1 gives 0.
  p.versionOrder = static_cast<std::int16_t>(std::clamp<int>(r.strategyIndex, 0, 3));
  // Only index 1 selects level 1 (H); any other index gives 0 (M).
  p.level = r.levelIndex == 1 ? 1 : 0;
  p.modeChoice = static_cast<std::int16_t>(r.modeIndex - 2);
  HoldQrFamilyChoice(p.modeChoice, -2, -2, -1, 6);
  p.gs1 = r.gs1 ? 1 : 0;
  // The excluded characters are cleared first, so a block without GS1 always holds an all-zero
  // list. With GS1, at most 31 bytes of the record's list are copied, stopping at its first zero.
  std::memset(p.excluded, 0, sizeof p.excluded);
  if (p.gs1) std::memcpy(p.excluded, r.excluded, strnlen(r.excluded, sizeof r.excluded - 1));

  const int refused = CheckPanelData(accepted, r.usageText);
  // The index is written back from the block after HoldQrFamilyChoice and the check, so the list
  // shows the mode the block actually holds.
  r.modeIndex = static_cast<std::int16_t>(p.modeChoice + 2);
  return refused;
}

int rMQRCtrlr::FormatUsageText(std::span<char> text) {
  RmqrParams& p = Block();
  // The check starts from the entered data, so repeated formatting never converts text that was
  // already converted.
  RestoreQrFamilyData(p.data, p.enteredData);
  std::int32_t capacity = -1, length = 0;
  const int fits = CheckRmqrData(p, &capacity, &length);
  char line[kQrUsageTextBytes * 2];
  // over what the version holds: the count and the limit stay, "?" before them
  overCapacity = QrFamilyOverCapacity(fits, capacity, length);
  // A capacity still below 0 means no version was chosen: only the length is shown, with "?" for
  // the limit.
  if (capacity < 0)
    std::snprintf(line, sizeof line, " %ld / ?", static_cast<long>(length));
  else
    std::snprintf(line, sizeof line, "%s %ld / %ld （型番: %s ）", overCapacity ? "?" : "", static_cast<long>(length),
                  static_cast<long>(capacity), RmqrVersionName(p.chosenVersion).c_str());
  PutQrFamilyText(text, line);
  return fits;
}

int rMQRCtrlr::FormatSymbolSize(std::span<char> text) {
  const RmqrParams& p = Block();
  // Before any check has chosen a version, the refused-usage text is shown instead of a size.
  if (p.chosenVersion < 1 || p.chosenVersion > kRmqrVersionCount) {
    PutQrFamilyText(text, kQrRefusedUsage);
    return 0;
  }
  const QrFamilyExtent extent = RmqrSymbolExtent(p);
  FormatQrFamilySize(extent.width, extent.height, text);
  return 0;
}
