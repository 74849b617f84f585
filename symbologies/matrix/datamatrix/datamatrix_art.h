// The Data Matrix drawing step (kind 28), which the data merge calls as well, and the create step
// of the Data Matrix panel (type 26).
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/merge_data/serial_start_data.h"
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"

// The art options of the block, as the art builder takes them: the dots-on-data flag for shape 2.
BarcodeArtOptions DataMatrixArtOptions(const DataMatrixParams& p);

// Sizes and allocates the drawing for the chosen row, builds the geometry from the work record's
// codewords, sets the art kind 28 and builds the symbol (mergeRun 1 from the data merge). 0 without
// drawing while no row is chosen; kOutOfMemoryErr, the geometry's or the art builder's error.
AIErr BuildDataMatrixArt(DataMatrixParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The create step: 0 without drawing while the work record marks the data invalid (empty encoded
// data); otherwise the placement from the locator (or a new symbol's), preparation and encoding
// ("?" into the encoded data when they fit, emptied and -1 otherwise), then BuildDataMatrixArt.
AIErr GenerateDataMatrix(DataMatrixParams& p, AIArtHandle locator);

// Preparation and encoding of the block's data (the data merge's check; the create step's too):
// "?" into the encoded data and 1 when the data fit, the encoded data emptied and 0 otherwise.
int CheckDataMatrixData(DataMatrixParams& p);
// Why a check refused the block's data, noted (data_fault.h) unless a fault is noted already (a GS1
// reading's): none typed, or more codewords than the shape and size hold, with the count and the
// limit. The codewords the prepared input needs go into *needed (-1 when not counted).
void NoteDataMatrixRefusal(const DataMatrixParams& p, const DataMatrixWork& work, bool prepared, std::int32_t* needed);
int CheckDataMatrixDataOf(ParamsHeader* block, char* checkText);

// The data merge's data form: the field unchanged as the block's data (a field that does not fit
// the data field empties it, so that the check refuses it), target the group the drawing replaces.
void PutDataMatrixMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);
// The serial mode's start data: the data (Shift_JIS bytes as UTF-8); the check-digit warning in the
// GS1 mode.
SerialStartData DataMatrixSerialStartData(const ParamsHeader& block);
// The serial mode's data of a copy: in the GS1 mode every key's check digit computed for the copy's
// own key (Gs1SerialCopy); otherwise the value as it is.
std::optional<std::string> DataMatrixSerialCopyData(const ParamsHeader& block, std::string_view value);
// The serial mode's reading of typed data: mnemonics and comments (MatrixLiteralBytes) outside the
// GS1 mode, whose element strings are read as typed.
std::vector<bool> DataMatrixSerialLiteralBytes(const ParamsHeader& block, std::string_view typed);
// What a step typed as a number counts: in the GS1 mode the serial number (Gs1SerialCountedBytes).
std::optional<std::vector<bool>> DataMatrixSerialCountedBytes(const ParamsHeader& block, std::string_view typed);

// The symbology table's operations.
AIErr GenerateDataMatrixOf(ParamsHeader* block, AIArtHandle locator);
AIErr BuildDataMatrixArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
