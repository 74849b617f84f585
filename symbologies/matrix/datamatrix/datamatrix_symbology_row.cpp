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
                        .writePreset = WriteDataMatrixPreset,
                        .readPreset = ReadDataMatrixPresetOf,
                        .takeData = TakeBlockMembers<DataMatrixParams, &DataMatrixParams::data,
                                                     &DataMatrixParams::excludedChars>});
}
