// The Code 93 panel's steps (panel type 11, kind 23): the data check that leaves the readable text
// and the encoded characters in the work record, the width, and the drawing of the symbol.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/code93/code93_params.h"

// Parses and encodes the block's data with its excluded characters (the block is not changed) into
// the work record; refused data leave the encoded characters empty. checkText (at least 7 bytes):
// the display of C and K, or "??". 1 when the data can be drawn, else 0.
int CheckCode93Data(const Code93Params& p, char* checkText);

// The symbol width in mm (unscaled) for the work record's encoded characters.
double MeasureCode93Size(const Code93Params& p);

// Draws the work record's encoding with the block's settings at the placement (kind 23).
AIErr BuildCode93Art(const Code93Params& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The operations of the symbology table's row.
int CheckCode93DataOf(ParamsHeader* block, char* checkText);
AIErr BuildCode93ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
