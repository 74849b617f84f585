/*
 * Draws a wide/narrow symbol from the work record in the plugin globals. It reads the encoded
 * characters and readable text, then sizes and allocates the drawing's paths and text records from
 * the builder's counts. It fills them through BuildWideNarrowGeometry and hands the drawing to the
 * art builder.
 */
#include "symbologies/linear/common/wide_narrow_art.h"

#include "barcode/geometry_context.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"

std::string_view CurrentEncodedData() {
  return gQaviGlobals ? WorkText(gQaviGlobals->encodedData) : std::string_view();
}

AIErr BuildWideNarrowArt(const WideNarrowSettings& s, const WideNarrowShape& shape, const BarcodeArtOptions& options,
                         BarcodeKind kind, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view encoded = WorkText(gQaviGlobals->encodedData);
  const std::string_view text = WorkText(gQaviGlobals->readableText);
  // Returns before any allocation when nothing is encoded.
  if (encoded.empty()) return kBadParameterErr;
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = WideNarrowPathCount(s, shape, encoded.size());
  // the linear frame writes each entry whole
  if (AIErr err = d.AllocPaths(PathInit::kPointsOnly); err != kNoErr) return err;
  d.textCount = WideNarrowTextCount(s, text);
  if (d.textCount > 0)
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  // The builder may move the placement, so it works on a copy and leaves the caller's matrix as it
  // was.
  AIRealMatrix at = placement;
  if (AIErr err = BuildWideNarrowGeometry(s, shape, text, encoded, CurrentGeometryContext(s.textStyle), d, at);
      err != kNoErr)
    return err;
  // The kind is set only after the geometry has been built.
  gQaviGlobals->artKind = static_cast<std::int16_t>(kind);
  return BuildBarcodeArt(options, d, mergeRun != 0);
}
