// Registers the symbology-table row of NW-7 (type 6).
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/nw7/nw7_art.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/nw7/nw7_presets.h"
#include "symbologies/linear/nw7/nw7_tags.h"
#include "symbologies/symbology_rows.h"

void RegisterNw7Row() {
  RegisterSymbologyRow({.type = BarcodeType::kNw7,
                        .blockSize = sizeof(Nw7Params),
                        .step = SymbologyStep::kCheck,
                        .init = InitNw7Params,
                        .check = CheckNw7DataOf,
                        .build = BuildNw7ArtOf,
                        .writeTags = WriteNw7ArtTagsOf,
                        .readTags = ReadNw7ArtTagsOf,
                        .putMergeData = PutLinearMergeData<Nw7Params>,
                        .serialStartData = CheckedLinearSerialStartData<Nw7Params>,
                        .writePreset = WriteNw7Preset,
                        .readPreset = ReadNw7PresetOf});
}
