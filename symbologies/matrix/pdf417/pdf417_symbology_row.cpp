// Registers the symbology-table row of PDF417 (type 27): created in one step by GeneratePdf417.
#include "barcode/symbology_table.h"
#include "symbologies/matrix/pdf417/pdf417_art.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "symbologies/matrix/pdf417/pdf417_presets.h"
#include "symbologies/matrix/pdf417/pdf417_tags.h"
#include "symbologies/symbology_rows.h"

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
                        .serialStartData = Pdf417SerialStartData,
                        .serialLiteralBytes = Pdf417SerialLiteralBytes,
                        .writePreset = WritePdf417Preset,
                        .readPreset = ReadPdf417PresetOf});
}
