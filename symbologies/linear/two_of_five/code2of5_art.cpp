/*
 * Runs the data check that Code, Matrix and NEC 2 of 5 share, and draws each of the three from the
 * work record. The check encodes the block's data, tests the narrow element against the scale and
 * the bar-width correction, and stores the text, digits and check through StoreLinearEncoding. The
 * drawing steps read those stored texts back, so a check must run before a build.
 * BuildTofFamilyArt is the one drawing path, given each member's path counter, geometry builder
 * and art kind.
 */
#include "symbologies/linear/two_of_five/code2of5_art.h"

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "barcode/geometry_context.h"
#include "barcode/merge_data/digit_data.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/matrix2of5.h"

int CheckCodeTofData(const TofParams& p, char* checkText, BarcodeType type) {
  ClearDataFault();
  const TwoOf5Encoding e = EncodeCodeTof(p.dataText(), p.checkOption, p.checkKind);
  // A correction that leaves a bar or space no width, or a scale that leaves the narrow element
  // narrower than any panel draws, is refused as unencodable data is.
  const std::string scaleFault = ScaledElementFault(kNarrowWidthFieldName, p.narrowWidth, p.scale);
  // Both tests must pass, and either failing refuses data that encoded well.
  const bool readable = scaleFault.empty() && CorrectionDrawable(TofNarrowest(type, p), p.barWidthCorrection);
  if (e.valid && readable) NoteCheckCorrection(e.correctedFrom, e.check);
  // Unreadable data shows "?" even when it encoded. A refused encoding already carries "?" with a
  // check option and "" without one.
  return StoreLinearEncoding(e.valid && readable, e.text, e.digits, readable ? std::string_view(e.check) : "?",
                             checkText,
                             LinearFault(e.valid, DigitFieldFault(p.dataText(), kDigitsGroupedBySpaceOrHyphen), scaleFault));
}

AIErr BuildTofFamilyArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun,
                        TofPathCounter pathCount, TofGeometryBuilder geometry, BarcodeKind kind) {
  // Without the globals there is no work record, so it fails before anything is allocated.
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view digits = WorkText(gQaviGlobals->encodedData);
  const std::string_view text = WorkText(gQaviGlobals->readableText);
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  // The count comes from the stored digits and must cover every entry the member's geometry
  // writes.
  d.pathCount = pathCount(p, digits);
  // the linear frame writes each entry whole
  if (AIErr err = d.AllocPaths(PathInit::kPointsOnly); err != kNoErr) return err;
  // Text records are allocated only when text is shown; TofFamilyTextCount gives at least one for
  // empty text.
  if (p.textShown) {
    d.textCount = TofFamilyTextCount(p, text);
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  // A copy, because the geometry may change the placement and the caller's matrix must stay as it
  // is.
  AIRealMatrix at = placement;
  if (AIErr err = geometry(p, text, digits, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr) return err;
  // The kind is set only after the geometry succeeds, so a failed build leaves the previous kind
  // in place.
  gQaviGlobals->artKind = static_cast<std::int16_t>(kind);
  return BuildBarcodeArt(LinearArtOptions(p), d, mergeRun != 0);
}

AIErr BuildCodeTofArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildTofFamilyArt(p, placement, mergeRun, CodeTofPathCount, BuildCodeTofGeometry, BarcodeKind::kCode2of5);
}

AIErr BuildMtrxTofArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildTofFamilyArt(p, placement, mergeRun, MtrxTofPathCount, BuildMtrxTofGeometry, BarcodeKind::kMatrix2of5);
}

AIErr BuildNecTofArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildTofFamilyArt(p, placement, mergeRun, NecTofPathCount, BuildNecTofGeometry, BarcodeKind::kNec2of5);
}

// Each wrapper reads the table row's block as a TofParams before building.
AIErr BuildCodeTofArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildCodeTofArt(TofBlock(*block), placement, mergeRun);
}

AIErr BuildMtrxTofArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildMtrxTofArt(TofBlock(*block), placement, mergeRun);
}

AIErr BuildNecTofArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildNecTofArt(TofBlock(*block), placement, mergeRun);
}
