// Registers the symbology-table row of Data Matrix (type 26): prepared, encoded and drawn in one step
// by GenerateDataMatrix.
#include "barcode/merge_data/serial_start_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/matrix/datamatrix/datamatrix_art.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/datamatrix/datamatrix_presets.h"
#include "symbologies/matrix/datamatrix/datamatrix_tags.h"
#include "symbologies/matrix/datamatrix/datamatrix_panel_data.h"
#include "symbologies/symbology_rows.h"

namespace {
// GS1 element strings hold no space at their ends (a data merge reads a field without them).
bool DataMatrixGs1Data(const ParamsHeader& block) { return reinterpret_cast<const DataMatrixParams&>(block).gs1Mode != 0; }
}  // namespace

void RegisterDataMatrixRow() {
  RegisterSymbologyRow({.type = BarcodeType::kDataMatrix,
                        .blockSize = sizeof(DataMatrixParams),
                        .step = SymbologyStep::kOneStep,
                        .init = InitDataMatrixParamsOf,
                        .check = CheckDataMatrixDataOf,  // the data merge's check
                        .build = BuildDataMatrixArtOf,
                        .generate = GenerateDataMatrixOf,
                        .writeTags = WriteDataMatrixArtTagsOf,
                        .readTags = ReadDataMatrixArtTagsOf,
                        .putMergeData = PutDataMatrixMergeData,
                        .mergeFieldBytes = kDataMatrixPanelDataBytes,  // what the data field holds: longer is refused, never cut
                        .serialExcluded = ExcludedTextOf<DataMatrixParams>,
                        .serialCopyData = DataMatrixSerialCopyData,
                        .serialStartData = DataMatrixSerialStartData,
                        .serialLiteralBytes = DataMatrixSerialLiteralBytes,
                        .serialCountedBytes = DataMatrixSerialCountedBytes,
                        .writePreset = WriteDataMatrixPreset,
                        .readPreset = ReadDataMatrixPresetOf,
          .mergeEdgeSpacesLeftOut = DataMatrixGs1Data,
                        .takeData = TakeBlockMembers<DataMatrixParams, &DataMatrixParams::data,
                                                     &DataMatrixParams::excludedChars>});
}
