#include "symbologies/linear/two_of_five/msi_art.h"

#include <algorithm>

#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "barcode/merge_data/digit_data.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/code2of5_art.h"
#include "symbologies/linear/two_of_five/msi.h"

int CheckMsiPlssyData(const TofParams& p, char* checkText) {
  ClearDataFault();
  const TwoOf5Encoding e = EncodeMsiPlssy(p.dataText(), p.checkOption, p.checkKind);
  // A bar-width correction that leaves the narrow bar, or the space beside it, no width is refused
  // as unencodable data is, the check shown "?".
  // So is a scale that leaves the narrow element narrower than any panel draws.
  const std::string scaleFault = ScaledElementFault(kNarrowWidthFieldName, p.narrowWidth, p.scale);
  const bool readable = scaleFault.empty() && CorrectionDrawable(TofNarrowest(BarcodeType::kMsi, p), p.barWidthCorrection);
  if (e.valid && readable) NoteCheckCorrection(e.correctedFrom, e.check);
  const int result = StoreLinearEncoding(e.valid && readable, e.text, e.digits, e.check, checkText,
                                         LinearFault(e.valid, DigitFieldFault(p.dataText(), kDigitsGroupedBySpaceOrHyphen), scaleFault));
  // Both check digits (or "??").
  const std::string_view check = readable ? std::string_view(e.check) : "?";
  const std::size_t n = std::min<std::size_t>(check.size(), 2);
  std::copy_n(check.begin(), n, checkText);
  checkText[n] = '\0';
  return result;
}

AIErr BuildMsiPlssyArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildTofFamilyArt(p, placement, mergeRun, MsiPlssyPathCount, BuildMsiPlssyGeometry, BarcodeKind::kMsi);
}

int CheckMsiPlssyDataOf(ParamsHeader* block, char* checkText) { return CheckMsiPlssyData(TofBlock(*block), checkText); }

AIErr BuildMsiPlssyArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildMsiPlssyArt(TofBlock(*block), placement, mergeRun);
}
