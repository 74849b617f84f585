// The Code 39 panel's steps (panel type 7, kind 10): the data check that leaves the readable text
// and the encoded characters in the work record, the width, and the drawing of the symbol.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/code39/code39_params.h"

// Encodes the block's data (the block is not changed) into the work record; refused data leave
// the encoded characters empty. checkText (at least 2 bytes): "" without a check option, else the
// check character or "?". 1 when the data can be drawn, else 0.
int CheckCode39Data(const Code39Params& p, char* checkText);

// The symbol width in mm (unscaled) for the work record's encoded characters.
double MeasureCode39Size(const Code39Params& p);

// Draws the work record's encoding with the block's settings at the placement (kind 10).
AIErr BuildCode39Art(const Code39Params& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The operations of the symbology table's row.
int CheckCode39DataOf(ParamsHeader* block, char* checkText);
AIErr BuildCode39ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
