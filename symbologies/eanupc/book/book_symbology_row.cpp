// Registers the symbology-table row of the book code (type 4): placed by its locator (which may be a
// text frame), both rows checked into the work record, then drawn at the placement.
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/eanupc/book/book_art.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_merge_data.h"
#include "symbologies/eanupc/book/book_presets.h"
#include "symbologies/eanupc/book/book_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// The ISBN, the classification and price code and the two prefixes; the price texts follow the code.
void TakeBookData(ParamsHeader& to, const ParamsHeader& from) {
  TakeBlockMembers<BookParams, &BookParams::isbnData, &BookParams::priceCode, &BookParams::isbnPrefix,
                   &BookParams::pricePrefix>(to, from);
  RecomputeBookPrices(BookBlock(to));
}

}  // namespace

void RegisterBookRow() {
  RegisterSymbologyRow({.type = BarcodeType::kBook,
                        .blockSize = sizeof(BookParams),
                        .step = SymbologyStep::kOneStep,
                        .init = InitBookParamsOf,
                        .check = CheckBookDataOf,
                        .build = BuildBookArtOf,
                        .generate = CreateBookArtOf,
                        .writeTags = WriteBookArtTagsOf,
                        .readTags = ReadBookArtTagsOf,
                        .putMergeData = PutBookMergeData,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .takeMergeField = TakeMergeFieldOf<ReadBookMergeField>,
                        .serialValueFits = BookSerialValueFits,
                        .serialStartData = BookSerialStartData,
                        .serialLiteralBytes = BookSerialNumberBytes,
                        .serialTwoParts = true,
                        .serialWholeNumber = true,
                        .writePreset = WriteBookPreset,
                        .readPreset = ReadBookPresetOf,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
                        .takeData = TakeBookData});
}
