// Registers the symbology-table row of CODE93 (type 11).
#include "barcode/control_mnemonics.h"
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/merge_data/serial_start_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code93/code93_art.h"
#include "symbologies/linear/code93/code93_params_ops.h"
#include "symbologies/linear/code93/code93_presets.h"
#include "symbologies/linear/code93/code93_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// The serial mode's reading: the data with their mnemonics and comments, as the encoder reads them.
std::vector<bool> Code93SerialLiteralBytes(const ParamsHeader&, std::string_view typed) {
  // Holds one flag per parsed byte.
  std::vector<bool> literal;
  // The parser is called only to fill the flags; its returned text is discarded.
  ParseCode93Mnemonics(typed, &literal);
  return literal;
}

// Code 93 data always pass through ParseCode93Mnemonics, so line breaks in merge data can be
// written as mnemonics.
bool Code93ReadsMnemonics(const ParamsHeader&) { return true; }

}  // namespace

void RegisterCode93Row() {
  RegisterSymbologyRow({.type = BarcodeType::kCode93,
                        .blockSize = sizeof(Code93Params),
                        .step = SymbologyStep::kCheck,
                        .init = InitCode93Params,
                        .check = CheckCode93DataOf,
                        .checkTextPreset = "??",
                        .build = BuildCode93ArtOf,
                        .writeTags = WriteCode93ArtTagsOf,
                        .readTags = ReadCode93ArtTagsOf,
                        .putMergeData = PutLinearMergeData<Code93Params>,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .mergeLineBreakMnemonics = Code93ReadsMnemonics,
                        .serialExcluded = ExcludedTextOf<Code93Params>,
                        .serialStartData = LinearSerialStartData<Code93Params, false>,
                        .serialLiteralBytes = Code93SerialLiteralBytes,
                        .writePreset = WriteCode93Preset,
                        .readPreset = ReadCode93PresetOf,
                        .takeData = TakeBlockMembers<Code93Params, &Code93Params::data, &Code93Params::excludedChars>});
}
