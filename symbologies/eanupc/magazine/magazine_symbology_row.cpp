// Registers the symbology-table row of the magazine code (type 5).
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/eanupc/ean_upc/ean_upc_merge_data.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"
#include "symbologies/eanupc/magazine/magazine_presets.h"
#include "symbologies/eanupc/magazine/magazine_tags.h"
#include "symbologies/symbology_rows.h"

// Ties the magazine block's functions into the symbology table under kMagazine. The block size is
// sizeof(MagzParams) because the framework handles the block through its ParamsHeader head.
void RegisterMagazineRow() {
  // The init, check and build entries take a ParamsHeader and reach MagzParams through MagzBlock.
  // serialValueFits reads a serial value against MagzSerialStartData through ReadMagzMergeField.
  // takeData names the three members that carry the code: the data, the add-on and the seven digit
  // fields.
  RegisterSymbologyRow({.type = BarcodeType::kMagazine,
                        .blockSize = sizeof(MagzParams),
                        .step = SymbologyStep::kCheck,
                        .init = InitMagzParams,
                        .check = CheckMagzDataOf,
                        .build = BuildMagzArtOf,
                        .writeTags = WriteMagzArtTagsOf,
                        .readTags = ReadMagzArtTagsOf,
                        .putMergeData = PutMagzMergeData,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .takeMergeField = TakeMergeFieldOf<ReadMagzRecordField>,
                        .serialValueFits =
                            SerialValueReadsAsSequence<MagzSerialStartData, TakeMergeFieldOf<ReadMagzMergeField>>,
                        .serialStartData = MagzSerialStartData,
                        .serialLiteralBytes = MagzSerialNumberBytes,
                        .serialTwoParts = true,
                        .serialWholeNumber = true,
                        .writePreset = WriteMagzPreset,
                        .readPreset = ReadMagzPresetOf,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
                        .takeData = TakeBlockMembers<MagzParams, &MagzParams::data, &MagzParams::addOn,
                                                     &MagzParams::codeFields>});
}
