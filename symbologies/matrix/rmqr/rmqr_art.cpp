/*
 * Turns an rMQR panel's block into a checked symbol and then into art. CheckRmqrData converts the
 * data, chooses the version and tests the canvas size, in that order, and records the outcome in
 * the work record. RmqrSymbolExtent and BuildRmqrArt read the version that check chose, so a check
 * must come before drawing. GenerateRmqr and the table's check restore the data from the entered
 * data first, because the check converts it in place.
 */
#include "symbologies/matrix/rmqr/rmqr_art.h"

#include <cstring>

#include "symbologies/matrix/matrix_art.h"
#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "barcode/placement.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "symbologies/matrix/rmqr/rmqr_symbol.h"

int CheckRmqrData(RmqrParams& p, std::int32_t* capacity, std::int32_t* length) {
  std::int32_t capacityRead = -1, lengthRead = 0;
  // Null outputs are pointed at locals, so the rest of the check writes through both pointers
  // without testing them.
  if (!capacity) capacity = &capacityRead;
  if (!length) length = &lengthRead;
  *capacity = -1;
  *length = 0;
  // Short-circuits in this order: a refused conversion never chooses a version, so capacity stays
  // -1 and length 0, and the canvas test runs only after ChooseRmqrVersion returned 1.
  const bool fits = ConvertAndPrepareQrFamilyData(p) && ChooseRmqrVersion(p, capacity, length) == 1 &&
                    QrFamilyDrawable(p.moduleSize, p.darkModuleCorrection, RmqrSymbolExtent(p));
  // strnlen keeps the note's text within the data field even when the field holds no terminating
  // zero.
  if (!fits) NoteQrFamilyRefusal({p.data, strnlen(p.data, sizeof p.data)}, p.modeChoice, p.gs1 == 1, *capacity, *length);
  SetQrFamilyEncoded(fits);
  return fits ? 1 : 0;
}

QrFamilyExtent RmqrSymbolExtent(const RmqrParams& p) {
  if (p.chosenVersion < 1 || p.chosenVersion > kRmqrVersionCount) return {};
  const RmqrSize& size = kRmqrSizes[static_cast<std::size_t>(p.chosenVersion - 1)];
  // For a 7-by-43 size, quiet zone 2 and module size 0.5, this gives (43 + 4) x 0.5 = 23.5 by (7 +
  // 4) x 0.5 = 5.5.
  return {(size.width + 2.0 * p.quietZone) * p.moduleSize, (size.height + 2.0 * p.quietZone) * p.moduleSize};
}

AIErr BuildRmqrArt(RmqrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const BarcodeArtOptions o = QrFamilyArtOptions(p);
  // -1 means no version was chosen: nothing is drawn, and that is not an error.
  if (p.chosenVersion == -1) return kNoErr;

  return BuildMatrixSymbolArt(kPathsSizedByGeometry, p.textShown != 0,
                              placement, BarcodeKind::kRmqr, o, mergeRun != 0,
                              [&](BarcodeDrawing& d, AIRealMatrix& at) { return BuildRmqrGeometry(p, d, at); });
}

AIErr GenerateRmqr(RmqrParams& p, AIArtHandle locator) {
  // An empty first byte of the encoded data means no accepted check: 0 without drawing.
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return kNoErr;
  AIRealMatrix placement;
  if (AIErr err = PlacementForLocator(locator, &placement); err != kNoErr) return err;
  RestoreQrFamilyData(p.data, p.enteredData);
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
