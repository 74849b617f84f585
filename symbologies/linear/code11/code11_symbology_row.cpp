// Registers the symbology-table row of CODE11 (type 10).
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code11/code11_art.h"
#include "symbologies/linear/code11/code11_record.h"
#include "symbologies/linear/code11/code11_tags.h"
#include "symbologies/symbology_rows.h"

void RegisterCode11Row() {
  RegisterSymbologyRow({.type = BarcodeType::kCode11,
                        .blockSize = sizeof(Code11Params),
                        .step = SymbologyStep::kCheck,
                        .init = InitCode11Params,
                        .check = CheckCode11DataOf,
                        .build = BuildCode11ArtOf,
                        .writeTags = WriteCode11ArtTagsOf,
                        .readTags = ReadCode11ArtTagsOf,
                        .putMergeData = PutLinearMergeData<Code11Params>,
                        .serialStartData = CheckedLinearSerialStartData<Code11Params>,
                        .writePreset = WriteCode11Preset,
                        .readPreset = ReadCode11PresetOf});
}
