// The PDF417 symbol: the geometry of its rows (one stroked two-point path per bar), the quiet-zone
// rectangle, the human-readable text, the drawing step and the create step.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/drawing.h"
#include "barcode/merge_data/serial_start_data.h"
#include "barcode/symbol_frame.h"
#include "platform/art_types.h"
#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"

// Paths a drawing needs for the block's effective matrix: rows x (4 x columns + 17) + 1, enough for
// every bar and the quiet-zone rectangle; 0 outside 3-90 rows or 1-30 columns.
std::int32_t Pdf417PathRoom(const Pdf417Params& p);

// Fills d (paths allocated with Pdf417PathRoom, one text entry when the text is shown) with the
// symbol of the codewords in the work record: entry 0 the quiet-zone rectangle (group level 1 with
// text), then one path per bar with the dark-module correction on its stroke (never below 0), the
// text at its placement code, everything through the origin anchor and placement (which may move).
// The text is also copied into the block's readableText and the work record's long display text.
// 0; 0 without drawing when there is no codeword buffer; -108 when the element list cannot be
// allocated; kBadParameterErr when the block's matrix is out of range or d has too little room.
AIErr BuildPdf417Geometry(Pdf417Params& p, BarcodeDrawing& d, const SymbolGeometryContext& ctx,
                          AIRealMatrix& placement);

// Sizes and allocates the drawing, builds the geometry, sets the art kind 29 and builds the symbol
// through the art builder (mergeRun 1 from the data merge). Nothing is drawn (0) while the block's
// effective rows are negative.
AIErr BuildPdf417Art(Pdf417Params& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// Preparation and encoding of the block's data into the work record's codewords: "?" into the
// encoded data and 1 on success, the encoded data emptied and 0 on failure. checkText is not used.
int CheckPdf417Data(Pdf417Params& p);
// Prepares and encodes the block's data; a refusal is noted (data_fault.h) unless a fault is noted
// already: none typed, the first typed character the fixed text or numeric compaction cannot take,
// or more codewords than the matrix holds, with the count and the limit. *need (may be null) gets
// the count and the limit of data over the capacity, else {-1, -1}. Whether the data fit.
bool EncodePdf417Checked(Pdf417Params& p, float* ratio, Pdf417Need* need);
int CheckPdf417DataOf(ParamsHeader* block, char* checkText);
AIErr BuildPdf417ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);

// The data merge's data form: the field's text unchanged as the block's data (cut at a character
// boundary to 8,192 bytes), target the group the drawing replaces.
void PutPdf417MergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);
// The serial mode's start data: the data's bytes as they are, no warning.
SerialStartData Pdf417SerialStartData(const ParamsHeader& block);
// The serial mode's reading of typed data: its mnemonics and comments (MatrixLiteralBytes).
std::vector<bool> Pdf417SerialLiteralBytes(const ParamsHeader& block, std::string_view typed);

// The create step: 0 without drawing while the work record marks the data invalid (empty encoded
// data); otherwise the placement from the locator (or a new symbol's), preparation and encoding
// ("?" into the encoded data on success, empty and -1 on failure), then BuildPdf417Art's result.
AIErr GeneratePdf417(Pdf417Params& p, AIArtHandle locator);
AIErr GeneratePdf417Of(ParamsHeader* block, AIArtHandle locator);
