// Registers the symbology-table row of rMQR (type 25): one step, GenerateRmqr (placement, the data
// restored and checked, then drawn).
#include "barcode/symbology_table.h"
#include "plugin/errors.h"
#include "symbologies/matrix/rmqr/rmqr_art.h"
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"
#include "symbologies/matrix/rmqr/rmqr_presets.h"
#include "symbologies/matrix/rmqr/rmqr_tags.h"
#include "symbologies/matrix/qr_family/qr_family_ctrlr.h"
#include "symbologies/symbology_rows.h"

namespace {
// GS1 element strings hold no space at their ends (a data merge reads a field without them).
bool RmqrGs1Data(const ParamsHeader& block) { return reinterpret_cast<const RmqrParams&>(block).gs1 != 0; }
}  // namespace

void RegisterRmqrRow() {
  RegisterSymbologyRow({.type = BarcodeType::kRmqr,
                        .blockSize = sizeof(RmqrParams),
                        .step = SymbologyStep::kOneStep,
                        .init = InitRmqrParamsOf,
                        .check = CheckRmqrDataOf,
                        .refusal = kCannotEncodeErr,
                        .build = BuildRmqrArtOf,
                        .generate = GenerateRmqrOf,
                        .writeTags = WriteRmqrArtTagsOf,
                        .readTags = ReadRmqrArtTagsOf,
                        .putMergeData = PutRmqrMergeData,
                        .mergeFieldBytes = kQrPanelTextBytes,  // what the data field holds: longer is refused, never cut
                        .takeMergeField = TakeRmqrMergeField,
                        .serialExcluded = RmqrSerialExcluded,
                        .serialCopyData = RmqrSerialCopyData,
                        .serialStartData = RmqrSerialStartData,
                        .serialLiteralBytes = RmqrSerialLiteralBytes,
                        .serialCountedBytes = RmqrSerialCountedBytes,
                        .writePreset = WriteRmqrPreset,
                        .readPreset = ReadRmqrPresetOf,
          .mergeEdgeSpacesLeftOut = RmqrGs1Data,
                        .takeData = TakeBlockMembers<RmqrParams, &RmqrParams::data, &RmqrParams::enteredData,
                                                     &RmqrParams::excluded>});
}
