/*
 * Checks whether an rMQR symbol's data fits a version and builds the symbol's art. CheckRmqrData
 * converts the data and chooses a version. BuildRmqrArt then sizes a BarcodeDrawing for that
 * version, fills its geometry and hands it to the shared art builder. GenerateRmqr restores the
 * entered data, checks it and builds at the locator's transform or at a new origin. The three "Of"
 * functions take a ParamsHeader, view it through RmqrBlock and call the functions above.
 */
#include "symbologies/matrix/qr/rmqr_art.h"

#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "barcode/placement.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "symbologies/matrix/qr/qr_art.h"
#include "symbologies/matrix/qr/rmqr_symbol.h"

int CheckRmqrData(RmqrParams& p, std::int32_t* capacity, std::int32_t* length) {
  // A version is chosen only after the conversion succeeds, and only a return of 1 counts as a
  // fit; the encoded flag records the result either way.
  const bool fits = ConvertAndPrepareQrFamilyData(p) && ChooseRmqrVersion(p, capacity, length) == 1;
  SetQrFamilyEncoded(fits);
  return fits ? 1 : 0;
}

AIErr BuildRmqrArt(RmqrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const BarcodeArtOptions o = QrFamilyArtOptions(p);
  // With chosenVersion -1 no version was chosen, so nothing is built and kNoErr is returned.
  if (p.chosenVersion == -1) return kNoErr;

  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = RmqrDrawingPathRoom(p.chosenVersion);
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  // BuildRmqrGeometry takes the matrix by reference, so a copy keeps the caller's placement
  // unchanged.
  AIRealMatrix at = placement;
  if (AIErr err = BuildRmqrGeometry(p, d, at); err != kNoErr) return err;
  // The art kind is recorded before BuildBarcodeArt runs.
  gQaviGlobals->artKind = static_cast<std::int16_t>(BarcodeKind::kRmqr);
  return BuildBarcodeArt(o, d, mergeRun != 0);
}

AIErr GenerateRmqr(RmqrParams& p, AIArtHandle locator) {
  // When there is no encoded data (its first byte is zero), nothing is generated and this is not
  // treated as an error.
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return kNoErr;
  AIRealMatrix placement;
  // If there is no locator or its transform cannot be read, the symbol is placed at the origin for
  // a new symbol.
  if (!locator || GetSymbolTransform(locator, &placement) != kNoErr) {
    if (AIErr err = GetNewSymbolOrigin(&placement); err != kNoErr) return err;
  }
  RestoreQrFamilyData(p.data, p.enteredData);
  // Data that does not fit any version stops generation with kCannotEncodeErr before any art is
  // made.
  if (!CheckRmqrData(p, nullptr, nullptr)) return kCannotEncodeErr;
  return BuildRmqrArt(p, placement, 0);
}

int CheckRmqrDataOf(ParamsHeader* block, char*) {
  RmqrParams& p = RmqrBlock(*block);
  RestoreQrFamilyData(p.data, p.enteredData);
  return CheckRmqrData(p, nullptr, nullptr);
}

AIErr BuildRmqrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildRmqrArt(RmqrBlock(*block), placement, mergeRun);
}

AIErr GenerateRmqrOf(ParamsHeader* block, AIArtHandle locator) { return GenerateRmqr(RmqrBlock(*block), locator); }
