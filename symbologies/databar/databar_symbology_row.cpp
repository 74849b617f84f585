// Registers the symbology-table rows of GS1 DataBar-14, Limited and Expanded (types 20-22): one
// record layout, each family its own operations.
#include "barcode/symbology_table.h"
#include "symbologies/databar/databar_art.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/databar_presets.h"
#include "symbologies/databar/databar_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// Builds one table row. All three families share the record size and the takeData member list, and
// differ only in the F-instantiated operations and the preset functions passed in.
template <BarcodeType T, RssFamily F>
constexpr SymbologyOps DataBarSymbologyRow(PresetRecordWriter writePreset, PresetRecordReader readPreset) {
  // takeData names both data fields and both excluded-character fields. A row of one family
  // therefore also carries the other family's excluded field.
  return {.type = T,
          .blockSize = sizeof(Params_RSS),
          .step = SymbologyStep::kCheck,
          .init = InitRssParamsOf<F>,
          .check = CheckRssDataOf<F>,
          .build = BuildRssArtOf<F>,
          .writeTags = WriteRssArtTagsOf<F>,
          .readTags = ReadRssArtTagsOf<F>,
          .putMergeData = PutRssMergeDataOf<F>,
          .takeMergeField = TakeRssMergeFieldOf<F>,
          .serialExcluded = RssSerialExcludedOf<F>,
          .serialCopyData = RssSerialCopyDataOf<F>,
          .serialStartData = RssSerialStartDataOf<F>,
          .serialLiteralBytes = RssSerialLiteralBytesOf<F>,
          .serialCountedBytes = RssSerialCountedBytesOf<F>,
          .serialTwoParts = true,
          .writePreset = writePreset,
          .readPreset = readPreset,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
          .takeData = TakeBlockMembers<Params_RSS, &Params_RSS::linearData, &Params_RSS::compositeData,
                                       &Params_RSS::excluded, &Params_RSS::expandedExcluded>};
}

}  // namespace

// Each call pairs a BarcodeType with its family. The preset writer and reader passed in must match
// that family, because their wrappers fix it.
void RegisterDataBarRows() {
  RegisterSymbologyRow(DataBarSymbologyRow<BarcodeType::kDataBar, RssFamily::k14>(WriteRss14Preset, ReadRss14Preset));
  // Limited uses its own preset wrappers, which fix RssFamily::kLimited for the read and the
  // clamp.
  RegisterSymbologyRow(DataBarSymbologyRow<BarcodeType::kDataBarLimited, RssFamily::kLimited>(WriteRssLimitedPreset,
                                                                                                ReadRssLimitedPreset));
  RegisterSymbologyRow(
      DataBarSymbologyRow<BarcodeType::kDataBarExpanded, RssFamily::kExpanded>(WriteRssExpandedPreset,
                                                                               ReadRssExpandedPreset));
}
