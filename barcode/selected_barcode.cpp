/*
 * Asks the host for the selected groups, keeps those that carry a symbol kind, and turns the kind
 * of exactly one such group into its panel type; anything else gives kNoBarcodeType.
 */
#include "barcode/selected_barcode.h"

#include <optional>

#include "barcode/barcode_types.h"
#include "barcode/symbol_tags.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/user.h"

std::uint16_t FindSelectedBarcodeType() {
  AIArtHandleList groups = nullptr;
  std::int32_t count = 0;
  const AIMatchingArtSpec spec{kGroupArt, kArtSelected, kArtSelected};
  // On a failed query, any list the host still handed back is disposed, and the user is not
  // alerted.
  if (HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&spec, 1, &groups, &count) != kNoErr) {
    if (groups) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(groups);
    return kNoBarcodeType;
  }
  std::optional<BarcodeKind> found;
  bool several = false;
  // The loop stops once a second symbol is found, since the result is then no symbol whatever the
  // rest hold.
  for (std::int32_t i = 0; groups && i < count && !several; ++i) {
    const std::optional<BarcodeKind> kind = SymbolGroupKind((*groups)[i]);
    if (!kind) continue;
    if (found) several = true;
    found = kind;
  }
  if (groups) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(groups);

  // The alert covers both no symbol and several symbols selected.
  if (!found || several) {
    HostSuite<AIUserSuite>()->MessageAlert(ToHostText(kSelectOneBarcodeMessage).c_str());
    return kNoBarcodeType;
  }
  const std::optional<BarcodeType> type = TypeOfKind(*found);
  return type ? static_cast<std::uint16_t>(*type) : kNoBarcodeType;
}
