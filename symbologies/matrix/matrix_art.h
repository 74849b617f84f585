// The art of a two-dimensional symbol from its geometry: a drawing with room for its paths and, when
// the text is shown, its text record; the symbology's geometry fills it at the placement; the work
// record's art kind is set and the framework builds the group.
#pragma once
#include <cstdint>

#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "barcode/drawing.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"

// pathCount kPathsSizedByGeometry: the geometry allocates the drawing's paths itself, sized to what
// it writes (the QR family's, after building their matrices).
inline constexpr std::int32_t kPathsSizedByGeometry = -1;

// geometry(drawing, placement) fills the drawing (0 or its error, which ends the build before any
// art is made); after(drawing) runs once the group was built. 0, kBadParameterErr without room for
// paths, or the first error.
template <class Geometry, class After>
AIErr BuildMatrixSymbolArt(std::int32_t pathCount, bool textShown, const AIRealMatrix& placement, BarcodeKind kind,
                           const BarcodeArtOptions& options, bool mergeRun, Geometry&& geometry, After&& after) {
  if (!gQaviGlobals) return kBadParameterErr;
  if (pathCount == 0) return kBadParameterErr;
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  if (pathCount != kPathsSizedByGeometry) {
    d.pathCount = pathCount;
    if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  }
  if (textShown) {
    d.textCount = 1;  // the "TextInfo" block of two entries
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = geometry(d, at); err != kNoErr) return err;
  gQaviGlobals->artKind = static_cast<std::int16_t>(kind);
  const AIErr result = BuildBarcodeArt(options, d, mergeRun);
  if (result == kNoErr) after(d);
  return result;
}

template <class Geometry>
AIErr BuildMatrixSymbolArt(std::int32_t pathCount, bool textShown, const AIRealMatrix& placement, BarcodeKind kind,
                           const BarcodeArtOptions& options, bool mergeRun, Geometry&& geometry) {
  return BuildMatrixSymbolArt(pathCount, textShown, placement, kind, options, mergeRun,
                              static_cast<Geometry&&>(geometry), [](const BarcodeDrawing&) {});
}
