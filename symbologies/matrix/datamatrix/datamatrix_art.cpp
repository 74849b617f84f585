/*
 * Connects the Data Matrix block to preparation, encoding and drawing. CheckDataMatrixData
 * prepares and encodes into the module's shared work record and records the outcome in the
 * globals' encoded data. GenerateDataMatrix checks that flag, runs the check again and draws from
 * the work record's codewords through BuildDataMatrixArt. The data merge and serial entry points
 * store or rewrite the block's data according to its GS1 mode. The functions ending in Of adapt
 * the generic block header.
 */
#include "symbologies/matrix/datamatrix/datamatrix_art.h"

#include "barcode/art/art_builder.h"
#include "barcode/panel/data_fault.h"
#include "barcode/barcode_types.h"
#include "barcode/geometry_context.h"
#include "barcode/placement.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "plugin/text_encoding.h"
#include "symbologies/gs1/gs1_serial.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "symbologies/matrix/matrix_art.h"
#include "symbologies/matrix/matrix_typed_data.h"

BarcodeArtOptions DataMatrixArtOptions(const DataMatrixParams& p) {
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.head.opacityOn;
  o.opacity = p.head.opacity;
  o.textOn = p.textShown;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.head.overprintBars;
  o.overprintText = p.head.overprintText;
  // Only the data-dots module shape turns on per-entry caps.
  o.perEntryCaps = p.moduleShape == static_cast<std::int16_t>(ModuleShape::kDataDots) ? 1 : 0;
  o.colorSettings = p.head.colorSettings;
  return o;
}

AIErr BuildDataMatrixArt(DataMatrixParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  // A negative row means no size has been chosen, so nothing is drawn and no error is returned.
  if (p.chosenSizeIndex < 0) return kNoErr;
  return BuildMatrixSymbolArt(kPathsSizedByGeometry, p.textShown != 0,
                              placement, BarcodeKind::kDataMatrix, DataMatrixArtOptions(p), mergeRun != 0,
                              [&](BarcodeDrawing& d, AIRealMatrix& at) {
                                // The geometry comes from the block and the work record's
                                // codewords, with the geometry context of the block's text style.
                                return BuildDataMatrixGeometry(p, d, CurrentGeometryContext(p.textStyle), at);
                              });
}

AIErr GenerateDataMatrix(DataMatrixParams& p, AIArtHandle locator) {
  // A zero first byte of the encoded data marks the last check as refused; without globals nothing
  // is drawn either.
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return kNoErr;
  AIRealMatrix placement;
  if (AIErr err = PlacementForLocator(locator, &placement); err != kNoErr) return err;
  // The check runs again so that the work record holds this block's codewords before drawing; a
  // refusal returns -1.
  if (!CheckDataMatrixData(p)) return -1;
  return BuildDataMatrixArt(p, placement, 0);
}

void NoteDataMatrixRefusal(const DataMatrixParams& p, const DataMatrixWork& work, bool prepared, std::int32_t* needed) {
  // The -1 stays in *needed for empty data, an unprepared input or a fault already noted.
  if (needed) *needed = -1;
  if (p.dataText().empty()) {
    NoteDataFault(EmptyFault("データ"));
    return;
  }
  // A fault noted during preparation, such as a GS1 reading's, is kept instead of a capacity
  // fault.
  if (!prepared || !DataFaultNote().empty()) return;
  const std::int32_t count = DataMatrixCodewordsNeeded(p, work);
  const std::int32_t limit = DataMatrixCodewordLimit(p);
  if (needed) *needed = count;
  // The -1 from a scheme that cannot encode the input is never above the limit, so no fault is
  // noted for it.
  if (count > limit)
    NoteDataFault(CapacityFault(static_cast<std::size_t>(count), static_cast<std::size_t>(limit), "コードワード"));
}

int CheckDataMatrixData(DataMatrixParams& p) {
  DataMatrixWork& work = ModuleDataMatrixWork();
  ClearDataFault();  // a refusal never shows an earlier check's fault
  char delimiter = 0;
  // Preparation rewrites the shared work record's input; the delimiter it reports is kept in the
  // block even when it refuses.
  const bool prepared = PrepareDataMatrixData(p.gs1Mode != 0, p.data, p.excludedText(), work, delimiter) != 0;
  p.aiDelimiter = static_cast<unsigned char>(delimiter);
  const bool encoded = prepared && EncodeDataMatrix(p, work, nullptr);
  if (!encoded) NoteDataMatrixRefusal(p, work, prepared, nullptr);
  // Data that encode can still fail when the chosen size's modules cannot be drawn.
  const bool fits = encoded && DataMatrixModulesDrawable(p);
  if (gQaviGlobals) {
    // GenerateDataMatrix reads this first byte as the pass flag.
    gQaviGlobals->encodedData[0] = fits ? 1 : 0;
    gQaviGlobals->encodedData[1] = fits ? '?' : 0;
  }
  return fits ? 1 : 0;
}

int CheckDataMatrixDataOf(ParamsHeader* block, char*) { return CheckDataMatrixData(DataMatrixBlock(*block)); }

void PutDataMatrixMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  DataMatrixParams& p = DataMatrixBlock(*block);
  // A field that cannot be stored leaves empty data, which the next check refuses.
  if (!StoreDataMatrixData(p, field)) StoreDataMatrixData(p, "");
  p.targetArt = target;
}

SerialStartData DataMatrixSerialStartData(const ParamsHeader& block) {
  const DataMatrixParams& p = DataMatrixBlock(block);
  return SerialStartData{Utf8OrShiftJis(p.dataText()), p.gs1Mode != 0};
}

std::optional<std::string> DataMatrixSerialCopyData(const ParamsHeader& block, std::string_view value) {
  const DataMatrixParams& p = DataMatrixBlock(block);
  if (!p.gs1Mode) return std::string(value);
  return Gs1SerialCopy(DataMatrixSerialStartData(block).value, value, p.excludedText());
}

std::vector<bool> DataMatrixSerialLiteralBytes(const ParamsHeader& block, std::string_view typed) {
  const DataMatrixParams& p = DataMatrixBlock(block);
  if (p.gs1Mode) return Gs1SerialNumberBytes(typed, p.excludedText(), 0, DataMatrixSerialStartData(block).value);
  return MatrixLiteralBytes(typed);
}

std::optional<std::vector<bool>> DataMatrixSerialCountedBytes(const ParamsHeader& block, std::string_view typed) {
  const DataMatrixParams& p = DataMatrixBlock(block);
  if (!p.gs1Mode) return std::nullopt;
  return Gs1SerialCountedBytes(typed, p.excludedText());
}

AIErr GenerateDataMatrixOf(ParamsHeader* block, AIArtHandle locator) {
  return GenerateDataMatrix(DataMatrixBlock(*block), locator);
}
AIErr BuildDataMatrixArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildDataMatrixArt(DataMatrixBlock(*block), placement, mergeRun);
}
