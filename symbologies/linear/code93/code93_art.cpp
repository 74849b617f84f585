/*
 * Runs the Code 93 panel's steps on the shared work record in gQaviGlobals. The data check encodes
 * the block and leaves the readable text and expanded characters there. The width is measured from
 * that stored encoding, and the drawing builds geometry and art from it. CheckCode93Data must
 * therefore run before MeasureCode93Size or BuildCode93Art can reflect new data. Without the
 * globals, the width is that of zero characters and drawing returns kBadParameterErr.
 */
#include "symbologies/linear/code93/code93_art.h"

#include <cstring>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "barcode/barcode_types.h"
#include "barcode/geometry_context.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/linear/code93/code93.h"

int CheckCode93Data(const Code93Params& p, char* checkText) {
  ClearDataFault();
  const Code93Encoding e = CheckCode93(p);
  // A bar-width correction that leaves the module, or the space beside it, no width is refused as
  // unencodable data is, the check shown "?".
  // So is a scale that leaves the module narrower than any panel draws.
  const std::string scaleFault = ScaledElementFault(kLeastModuleWidthFieldName, p.moduleWidth, p.scale);
  // The data are drawable only when they encode and the scale and bar-width correction leave the
  // module a drawable width. The encoding fault or the scale fault is passed on to be shown.
  const bool readable = scaleFault.empty() && CorrectionDrawable(Code93Narrowest(p), p.barWidthCorrection);
  const int ok = StoreLinearEncoding(e.valid && readable, e.text, e.encoded, {}, checkText,
                                     LinearFault(e.valid, e.fault, scaleFault));
  // The copy includes the terminating zero, so "(+)(+)" needs the 7 bytes the header asks of
  // checkText.
  if (readable) std::memcpy(checkText, e.check.c_str(), e.check.size() + 1);  // at most "(+)(+)"
  else std::memcpy(checkText, "?", 2);
  return ok;
}

double MeasureCode93Size(const Code93Params& p) {
  return MeasureCode93Size(p, gQaviGlobals ? gQaviGlobals->encodedData[0] : 0);
}

AIErr BuildCode93Art(const Code93Params& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view encoded = WorkText(gQaviGlobals->encodedData);
  const std::string_view text = WorkText(gQaviGlobals->readableText);
  // An empty stored encoding, as a refused check leaves, draws nothing and returns
  // kBadParameterErr.
  if (encoded.empty()) return kBadParameterErr;
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  // The path count is taken from the encoding before the paths are allocated. A text record is
  // allocated only when the text is shown.
  d.pathCount = Code93PathCount(p, encoded.size());
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = BuildCode93Geometry(p, text, encoded, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr)
    return err;
  // The kind is recorded in the work record before the art is built from the drawing.
  gQaviGlobals->artKind = static_cast<std::int16_t>(BarcodeKind::kCode93);
  return BuildBarcodeArt(LinearArtOptions(p), d, mergeRun != 0);
}

int CheckCode93DataOf(ParamsHeader* block, char* checkText) { return CheckCode93Data(Code93Block(*block), checkText); }

AIErr BuildCode93ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildCode93Art(Code93Block(*block), placement, mergeRun);
}
