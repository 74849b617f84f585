// Registers the symbology-table rows of JAN-13, JAN-8, UPC-A and UPC-E (types 0-3): one parameter
// block, the shared operations for the panel.
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/eanupc/ean_upc/ean_upc_merge_data.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_presets.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// The panel's enumerator becomes its BarcodeType directly, so the four enumerators must equal
// types 0 to 3. All four rows share one block size and one preset writer, which takes no panel;
// the preset reader is per panel because its initial-settings resets depend on the panel.
template <EanUpcSymbology S>
constexpr SymbologyOps EanUpcRow() {
  return {.type = static_cast<BarcodeType>(S),
          .blockSize = sizeof(EanUpcParams),
          .step = SymbologyStep::kCheck,
          .init = InitEanUpcParamsOf<S>,
          .check = CheckEanUpcDataOf<S>,
          .build = BuildEanUpcArtOf<S>,
          .writeTags = WriteEanUpcArtTagsOf<S>,
          .readTags = ReadEanUpcArtTagsOf<S>,
          .putMergeData = PutEanUpcMergeData,
          .mergeFieldBytes = kLinearMergeFieldBytes,
          .takeMergeField = TakeEanUpcMergeFieldOf<S>,
          .serialValueFits = EanUpcSerialValueFitsOf<S>,
          .serialStartData = EanUpcSerialStartDataOf<S>,
          .serialTwoParts = true,
          .serialWholeNumber = true,
          .writePreset = WriteEanUpcPreset,
          .readPreset = ReadEanUpcPresetOf<S>,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
          .takeData = TakeBlockMembers<EanUpcParams, &EanUpcParams::data, &EanUpcParams::addOn>};
}

}  // namespace

// Registers the four panels in type order 0 to 3; each row's operations are the template instances
// for its panel and take the ParamsHeader the table hands them.
void RegisterEanUpcRows() {
  RegisterSymbologyRow(EanUpcRow<EanUpcSymbology::Jan13>());
  RegisterSymbologyRow(EanUpcRow<EanUpcSymbology::Jan8>());
  RegisterSymbologyRow(EanUpcRow<EanUpcSymbology::UpcA>());
  RegisterSymbologyRow(EanUpcRow<EanUpcSymbology::UpcE>());
}
