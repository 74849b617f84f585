// Registers the symbology-table row of PDF417 (type 27): created in one step by GeneratePdf417.
#include "barcode/merge_data/serial_start_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/matrix/pdf417/pdf417_art.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "symbologies/matrix/pdf417/pdf417_presets.h"
#include "symbologies/matrix/pdf417/pdf417_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// The characters the symbol shows but does not encode: the excluded characters, dropped from the data.
std::string_view Pdf417ExcludedText(const ParamsHeader& block) {
  return BoundedFieldText(Pdf417Block(block).excludedChars);
}

}  // namespace

void RegisterPdf417Row() {
  RegisterSymbologyRow({.type = BarcodeType::kPdf417,
                        .blockSize = sizeof(Pdf417Params),
                        .step = SymbologyStep::kOneStep,
                        .init = InitPdf417ParamsOf,
                        .check = CheckPdf417DataOf,  // the data merge's check and drawing
                        .build = BuildPdf417ArtOf,
                        .generate = GeneratePdf417Of,
                        .writeTags = WritePdf417ArtTagsOf,
                        .readTags = ReadPdf417ArtTagsOf,
                        .putMergeData = PutPdf417MergeData,
                        .mergeFieldBytes = kPdf417PanelDataBytes,  // what the data field holds: longer is refused, never cut
                        .serialExcluded = Pdf417ExcludedText,
                        .serialStartData = Pdf417SerialStartData,
                        .serialLiteralBytes = Pdf417SerialLiteralBytes,
                        .writePreset = WritePdf417Preset,
                        .readPreset = ReadPdf417PresetOf,
                        .takeData = TakeBlockMembers<Pdf417Params, &Pdf417Params::data, &Pdf417Params::excludedChars>});
}
