// Registers the symbology-table row of ITF (type 12): the check also sets the symbol format and
// corrects a given check digit in the block.
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/itf/itf_art.h"
#include "symbologies/linear/itf/itf_merge_data.h"
#include "symbologies/linear/itf/itf_params_ops.h"
#include "symbologies/linear/itf/itf_presets.h"
#include "symbologies/linear/itf/itf_tags.h"
#include "symbologies/symbology_rows.h"

// Fills the ITF row with designated initializers. Each entry either takes the generic ParamsHeader
// (the *Of wrappers cast it to ItfParams) or is a shared template instantiated on ItfParams. The
// table can therefore call every operation without knowing ItfParams.
void RegisterItfRow() {
  // blockSize must stay sizeof(ItfParams), since the wrappers cast a header to that type. takeData
  // reads the Pascal data member ItfParams::data. The serial-number operations come from the
  // params ops, and serialWholeNumber is set to true for this symbology.
  RegisterSymbologyRow({.type = BarcodeType::kItf,
                        .blockSize = sizeof(ItfParams),
                        .step = SymbologyStep::kCheck,
                        .init = InitItfParamsOf,
                        .check = CheckItfDataOf,
                        .build = BuildItfArtOf,
                        .writeTags = WriteItfArtTagsOf,
                        .readTags = ReadItfArtTagsOf,
                        .putMergeData = PutLinearMergeData<ItfParams>,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .takeMergeField = TakeItfMergeField,
                        .serialValueFits = ItfSerialValueFits,
                        .serialStartData = ItfSerialStartData,
                        .serialWholeNumber = true,
                        .writePreset = WriteItfPreset,
                        .readPreset = ReadItfPresetOf,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
                        .takeData = TakeBlockMembers<ItfParams, &ItfParams::data>});
}
