// Registers the symbology-table row of QR Code (type 23): the check first restores the data from the
// entered data; a refusal is '!EnC'.
#include "barcode/symbology_table.h"
#include "plugin/errors.h"
#include "symbologies/matrix/qr/qr_art.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr/qr_presets.h"
#include "symbologies/matrix/qr/qr_tags.h"
#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"
#include "symbologies/symbology_rows.h"

namespace {
// GS1 element strings hold no space at their ends (a data merge reads a field without them).
bool QrGs1Data(const ParamsHeader& block) { return reinterpret_cast<const QrParams&>(block).gs1 != 0; }
}  // namespace

void RegisterQrRow() {
  RegisterSymbologyRow({.type = BarcodeType::kQr,
                        .blockSize = sizeof(QrParams),
                        .step = SymbologyStep::kCheck,
                        .init = InitQrParamsOf,
                        .check = CheckQrDataOf,
                        .refusal = kCannotEncodeErr,
                        .build = BuildQrArtOf,
                        .writeTags = WriteQrArtTagsOf,
                        .readTags = ReadQrArtTagsOf,
                        .putMergeData = PutQrMergeData,
                        .mergeFieldBytes = kQrPanelTextBytes,  // what the data field holds: longer is refused, never cut
                        .takeMergeField = TakeQrMergeField,
                        .symbolCount = QrSymbolCount,
                        .serialExcluded = QrSerialExcluded,
                        .serialCopyData = QrSerialCopyData,
                        .serialStartData = QrSerialStartData,
                        .serialLiteralBytes = QrSerialLiteralBytes,
                        .serialCountedBytes = QrSerialCountedBytes,
                        .writePreset = WriteQrPreset,
                        .readPreset = ReadQrPresetOf,
          .mergeEdgeSpacesLeftOut = QrGs1Data,
                        // The data format kind says what the data field's values are (the format
                        // data of a kind's form).
                        .takeData = TakeBlockMembers<QrParams, &QrParams::data, &QrParams::enteredData,
                                                     &QrParams::formatData, &QrParams::dataFormatKind,
                                                     &QrParams::excluded>});
}
