#include "symbologies/linear/two_of_five/two_of_five_art.h"

#include <string>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "barcode/barcode_types.h"
#include "barcode/geometry_context.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/panel/data_fault.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

int CheckTwoOf5Data(const TofParams& p, char* checkText) {
  ClearDataFault();
  const TwoOf5Encoding e = EncodeTwoOf5(p.dataText(), p.checkOption, p.checkKind);
  // A bar-width correction that leaves the narrow bar, or the space beside it, no width is refused
  // as unencodable data is, the check shown "?".
  // So is a scale that leaves the narrow element narrower than any panel draws.
  const std::string scaleFault = ScaledElementFault(kNarrowWidthFieldName, p.narrowWidth, p.scale);
  const bool readable =
      scaleFault.empty() && CorrectionDrawable(TofNarrowest(BarcodeType::kInterleaved2of5, p), p.barWidthCorrection);
  if (e.valid && readable) {
    NoteCheckCorrection(e.correctedFrom, e.check);
    // Both completions told, the check character's first.
    if (e.leadingZero) {
      const std::string corrected(DataHintNote());
      NoteDataHint(corrected.empty() ? LeadingZeroNote(e.text) : corrected + "。" + LeadingZeroNote(e.text));
    }
  }
  return StoreLinearEncoding(e.valid && readable, e.text, e.digits, readable ? std::string_view(e.check) : "?",
                             checkText,
                             LinearFault(e.valid, DigitFieldFault(p.dataText(), kDigitsGroupedBySpaceOrHyphen), scaleFault));
}

AIErr BuildTwoOf5Art(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view digits = WorkText(gQaviGlobals->encodedData);
  const std::string_view text = WorkText(gQaviGlobals->readableText);
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = TwoOf5PathCount(p, digits);
  // the linear frame writes each entry whole
  if (AIErr err = d.AllocPaths(PathInit::kPointsOnly); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = BuildTwoOf5Geometry(p, text, digits, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr)
    return err;
  gQaviGlobals->artKind = static_cast<std::int16_t>(BarcodeKind::kInterleaved2of5);
  return BuildBarcodeArt(LinearArtOptions(p), d, mergeRun != 0);
}

int CheckTwoOf5DataOf(ParamsHeader* block, char* checkText) { return CheckTwoOf5Data(TofBlock(*block), checkText); }

AIErr BuildTwoOf5ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildTwoOf5Art(TofBlock(*block), placement, mergeRun);
}
