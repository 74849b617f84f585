#include "symbologies/linear/code11/code11_art.h"

#include <algorithm>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "barcode/barcode_types.h"
#include "barcode/geometry_context.h"
#include "barcode/merge_data/digit_data.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/linear/code11/code11.h"

int CheckCode11Data(const Code11Params& p, char* checkText) {
  ClearDataFault();
  const TwoOf5Encoding e = EncodeCode11(p.dataText(), p.checkOption, p.checkCount);
  std::string_view check = e.check;
  if (!e.valid && p.checkOption != 0) check = p.checkCount == 1 ? "??" : "?";
  // A bar-width correction that leaves the narrow bar, or the narrowest space
  // (the intercharacter gap among them), no width is refused
  // as unencodable data is, the check shown "?".
  // So is a scale that leaves the narrow element narrower than any panel draws.
  const std::string scaleFault = ScaledElementFault(kNarrowWidthFieldName, p.narrowWidth, p.scale);
  const bool readable = scaleFault.empty() && CorrectionDrawable(Code11Narrowest(p), p.barWidthCorrection);
  if (!readable) check = "?";
  if (e.valid && readable) NoteCheckCorrection(e.correctedFrom, e.check);
  const int result = StoreLinearEncoding(e.valid && readable, e.text, e.digits, check, checkText,
                                         LinearFault(e.valid, DigitFieldFault(p.dataText(), kCode11Characters), scaleFault));
  const std::size_t n = std::min<std::size_t>(check.size(), 2);
  std::copy_n(check.begin(), n, checkText);
  checkText[n] = '\0';
  return result;
}

AIErr BuildCode11Art(const Code11Params& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view encoded = WorkText(gQaviGlobals->encodedData);
  const std::string_view text = WorkText(gQaviGlobals->readableText);
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = Code11PathCount(p, encoded);
  // the linear frame writes each entry whole
  if (AIErr err = d.AllocPaths(PathInit::kPointsOnly); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = BuildCode11Geometry(p, text, encoded, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr)
    return err;
  gQaviGlobals->artKind = static_cast<std::int16_t>(BarcodeKind::kCode11);
  return BuildBarcodeArt(LinearArtOptions(p), d, mergeRun != 0);
}

int CheckCode11DataOf(ParamsHeader* block, char* checkText) { return CheckCode11Data(Code11Block(*block), checkText); }

AIErr BuildCode11ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildCode11Art(Code11Block(*block), placement, mergeRun);
}
