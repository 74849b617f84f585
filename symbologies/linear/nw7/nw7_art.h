// The NW-7 panel's steps (panel type 6, kind 9): the data check that leaves the readable text
// and the encoded characters in the work record, the width, and the drawing of the symbol.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/nw7/nw7_params.h"

// Encodes the block's data (the block is not changed) into the work record; refused data leave
// the encoded characters empty. checkText (at least 2 bytes): "" without a check option, else the
// check character or "?". 1 when the data can be drawn, else 0.
int CheckNw7Data(const Nw7Params& p, char* checkText);

// The symbol width in mm (unscaled) for the work record's encoded characters.
double MeasureNw7Size(const Nw7Params& p);

// Draws the work record's encoding with the block's settings at the placement (kind 9).
AIErr BuildNw7Art(const Nw7Params& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The operations of the symbology table's row.
int CheckNw7DataOf(ParamsHeader* block, char* checkText);
AIErr BuildNw7ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
