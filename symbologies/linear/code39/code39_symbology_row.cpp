// Registers the symbology-table row of CODE39 (type 7).
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code39/code39_art.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/code39/code39_presets.h"
#include "symbologies/linear/code39/code39_tags.h"
#include "symbologies/symbology_rows.h"

void RegisterCode39Row() {
  RegisterSymbologyRow({.type = BarcodeType::kCode39,
                        .blockSize = sizeof(Code39Params),
                        .step = SymbologyStep::kCheck,
                        .init = InitCode39Params,
                        .check = CheckCode39DataOf,
                        .build = BuildCode39ArtOf,
                        .writeTags = WriteCode39ArtTagsOf,
                        .readTags = ReadCode39ArtTagsOf,
                        .putMergeData = PutLinearMergeData<Code39Params>,
                        .serialStartData = CheckedLinearSerialStartData<Code39Params>,
                        .writePreset = WriteCode39Preset,
                        .readPreset = ReadCode39PresetOf});
}
