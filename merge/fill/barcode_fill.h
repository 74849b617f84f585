// Barcodes from record data: a template's symbol group rebuilt with a record field as its data and
// every other parameter taken from the symbol's own tags (or from its panel), through the
// symbology rows of the framework (barcode/symbology_table.h) and not through the panels.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "barcode/barcode_types.h"
#include "plugin/params_header.h"
#include "platform/art_types.h"

// The old group's tags do not belong to the kind it was assigned with.
inline constexpr AIErr kBarcodeKindMismatchErr = FourCC("dBtG");
// The kind's symbology has no row the data merge can regenerate with yet (no tag reader, data form,
// check or drawing): refused rather than passed over.
inline constexpr AIErr kNoMergeRowErr = FourCC("nMrg");

// A kind's parameter block: a host memory block named as its panel's block ("Params_JAN13", ...),
// freed when the holder goes.
struct BarcodeBlockFree {
  void operator()(ParamsHeader* block) const noexcept;
};
using BarcodeBlock = std::unique_ptr<ParamsHeader, BarcodeBlockFree>;

// Allocates the kind's block, fills it with the current parameters of its panel (or, when that
// panel was never opened, with the row's `init`: factory values and "Last Setting", as the panel
// would show them), then reads group's parameter tags into it with the row's tag reader. A reader
// that found everything but the data ('!rSc') counts as read, *dataMissing (when given) then set: the
// block holds the panel's data there, none of the symbol's. 0, 'TGNF' (a missing tag),
// kTagBrokenErr (a number tag that is no number whole; no block), the reader's or the host's
// error, or kNoMergeRowErr; kinds 4, 7 and 8 give 0 and no block.
AIErr ReadTagsByKind(AIArtHandle group, std::int16_t kind, BarcodeBlock* block, bool* dataMissing = nullptr);

// Allocates the kind's block and fills it as ReadTagsByKind does before its reading. 0, the
// host's error or kNoMergeRowErr; kinds 4, 7 and 8 give 0 and no block.
AIErr CopyCurrentParamsByKind(std::int16_t kind, BarcodeBlock* block);

// Builds a new symbol of the kind with data as its data in place of oldGroup:
// 1. empty data: -1; from a Shift_JIS data file, the yen signs of Code 39, Code 128, GS1-128 and
//    Code 93 data are the backslashes the file holds (their sets have no yen sign);
// 2. the block from the old group's tags (readTags; a marker of another kind or a missing tag gives
//    'dBtG') or from the panel (CopyCurrentParamsByKind);
// 3. a field longer than the row's mergeFieldBytes: -1, the copy noted as left out; in a serial run
//    (the sequence data in use, readTags) a value that gives no copy data against the template
//    symbol's start data and its step, oldGroup's "VKT_pvdla_Assign_Delta" (SerialCopyDataOf: it does
//    not read as its sequence value with only the run the step counts changed, or the row's
//    serialValueFits or serialCopyData refuses it), otherwise a field the row's takeMergeField
//    refuses with the template's options (the block as its tags filled it): -1, the copy noted as
//    left out (NoteObjectLeftOut), nothing built; then the row's data form puts the data (as
//    SerialCopyDataOf or takeMergeField gave it) in, with oldGroup as the group replaced;
// 4. the placement is the old symbol's (GetSymbolTransform of locator) moved by (dx, -dy); without
//    a locator, a new symbol's placement;
// 5. the row's check (or encode step, which empties the encoded data when it refuses) and, when it
//    accepts the data, the row's drawing with the data-merge flag 1; refused data: -1, nothing
//    built and oldGroup left alone. Data that would draw more symbols than the template symbol has
//    (the row's symbolCount: a QR Code set its automatic part count made) are refused the same way,
//    noted with both counts.
// The block is the work record's run block and the locator its regeneration locator for the call
// only; the block is freed on every path, and a host exception becomes its code. *built (when
// given) names the new group, null when none was built.
AIErr RegenerateBarcodeFromField(AIArtHandle oldGroup, AIArtHandle locator, std::string_view data, double dx,
                                 double dy, std::int16_t kind, bool readTags, AIArtHandle* built = nullptr);
