// The CODE128 and GS1-128 panels' steps (panel types 8 and 9): the data check that leaves the
// readable text and the symbol values in the work record (and stores completed GS1 data back into
// the block), the drawing of the symbol, and the one-step creation the framework calls.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "platform/host_types.h"
#include "symbologies/linear/code128/code128_params.h"

// Checks and encodes the block's data: checkText (at least 4 bytes) receives the check value
// ("%3ld") or "??"; the work record's readable text and encoded data take the result (encoded data
// empty when refused), the add-on text is emptied. GS1 data prepared are written back completed
// into the block's data. 1 when the data can be drawn, else 0.
int CheckCode128Data(Code128Params& p, char* checkText);

// Draws the work record's symbol values and readable text (as the last check left them) with the
// block's settings at the placement: kind 12 for GS1 data, 11 otherwise; mergeRun 1 from a
// data-merge run. 0, kBadParameterErr when the values cannot be drawn, an allocation's error or
// the builder's.
AIErr BuildCode128Art(const Code128Params& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The one-step creation: 0 when the work record's encoded data are already empty (nothing drawn),
// -1 when the check refuses the data, else the result of the placement or of BuildCode128Art.
// locator: the symbol being regenerated, or null for a new one.
AIErr MakeCode128Art(Code128Params& p, AIArtHandle locator);

// The operations of the symbology table's rows.
int CheckCode128DataOf(ParamsHeader* block, char* checkText);
AIErr BuildCode128ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr MakeCode128ArtOf(ParamsHeader* block, AIArtHandle locator);
