#include "symbologies/linear/itf/itf_art.h"

#include <algorithm>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "barcode/barcode_types.h"
#include "barcode/panel/data_fault.h"
#include "barcode/geometry_context.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/linear/itf/itf.h"

int CheckItfData(ItfParams& p, char* checkText) {
  ClearDataFault();
  const ItfEncoding e = EncodeItf(p.dataText(), p.gs1Standard != 0);
  const ItfFormat format = e.valid ? ItfFormatOf(e.digits.size(), p.gs1Standard != 0) : ItfFormat::kNotDrawable;
  p.symbolFormat = static_cast<std::int16_t>(format);
  const bool drawable = format != ItfFormat::kNotDrawable;
  NoteDataFault(e.fault);
  // A bar-width correction that leaves the narrow bar, or the space beside it, no width is refused
  // as unencodable data is.
  // So is a scale that leaves the narrow element narrower than any panel draws.
  const std::string scaleFault = ScaledElementFault(kNarrowWidthFieldName, p.narrowWidth, p.scale);
  const bool readable = drawable && scaleFault.empty() && CorrectionDrawable(ItfNarrowest(p), p.barWidthCorrection);
  if (drawable && !readable) NoteDataFault(scaleFault.empty() ? std::string_view(kCorrectionFault) : scaleFault);
  // 13 digits are completed to a GTIN-14; when they are a JAN-13 with its own check digit as well,
  // the user is shown both readings.
  if (readable && !e.checkGiven && e.digits.size() == 14)
    NoteDataHint(GtinFromJan13Note(std::string_view(e.digits).substr(0, 13), e.digits));
  return StoreLinearEncoding(readable, e.text, e.digits, readable ? std::string_view(e.check) : "?", checkText);
}

AIErr BuildItfArt(const ItfParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view digits = WorkText(gQaviGlobals->encodedData);
  const std::string_view text = WorkText(gQaviGlobals->readableText);
  if (ItfFormatOf(digits.size(), p.gs1Standard != 0) == ItfFormat::kNotDrawable) return kBadParameterErr;
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = ItfPathCount(p, digits);
  // the linear frame writes each entry whole
  if (AIErr err = d.AllocPaths(PathInit::kPointsOnly); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = ItfTextCount(p, digits);
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = BuildItfGeometry(p, text, digits, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr)
    return err;
  gQaviGlobals->artKind = static_cast<std::int16_t>(BarcodeKind::kItf);
  return BuildBarcodeArt(LinearArtOptions(p), d, mergeRun != 0);
}

int CheckItfDataOf(ParamsHeader* block, char* checkText) { return CheckItfData(ItfBlock(*block), checkText); }

AIErr BuildItfArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildItfArt(ItfBlock(*block), placement, mergeRun);
}
