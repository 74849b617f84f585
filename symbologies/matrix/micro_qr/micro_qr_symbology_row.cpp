// Registers the symbology-table row of Micro QR (type 24): the check first copies the typed data
// into the working data; a refusal is '!EnC'.
#include "barcode/symbology_table.h"
#include "plugin/errors.h"
#include "symbologies/matrix/micro_qr/micro_qr_art.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/micro_qr/micro_qr_presets.h"
#include "symbologies/matrix/micro_qr/micro_qr_tags.h"
#include "symbologies/matrix/micro_qr/micro_qr_ctrlr.h"
#include "symbologies/symbology_rows.h"

void RegisterMicroQrRow() {
  RegisterSymbologyRow({.type = BarcodeType::kMicroQr,
                        .blockSize = sizeof(MicroQrParams),
                        .step = SymbologyStep::kCheck,
                        .init = InitMicroQrParamsOf,
                        .check = CheckMicroQrDataOf,
                        .refusal = kCannotEncodeErr,
                        .build = BuildMicroQrArtOf,
                        .writeTags = WriteMicroQrArtTagsOf,
                        .readTags = ReadMicroQrArtTagsOf,
                        .putMergeData = PutMicroQrMergeData,
                        .mergeFieldBytes = kMicroQrPanelTextBytes,  // what the data field holds: longer is refused, never cut
                        .takeMergeField = TakeMicroQrMergeField,
                        .serialStartData = MicroQrSerialStartData,
                        .serialLiteralBytes = MicroQrSerialLiteralBytes,
                        .writePreset = WriteMicroQrPreset,
                        .readPreset = ReadMicroQrPresetOf,
                        .takeData = TakeBlockMembers<MicroQrParams, &MicroQrParams::data, &MicroQrParams::panelData>});
}
