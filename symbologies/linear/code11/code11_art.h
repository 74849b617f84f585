// The Code 11 panel's steps (panel type 10): the data check and the drawing.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/code11/code11_params.h"

// Encodes a copy of the block's data with EncodeCode11 (the block is not changed); the work record
// takes the readable text and encoded characters (none when refused). checkText (at least 3
// bytes): "" without a check option, else C or C and K, or "?" / "??" when refused. 1 or 0.
int CheckCode11Data(const Code11Params& p, char* checkText);

// Draws the work record's characters and text with the block's settings (kind 22).
AIErr BuildCode11Art(const Code11Params& p, const AIRealMatrix& placement, std::int32_t mergeRun);

int CheckCode11DataOf(ParamsHeader* block, char* checkText);
AIErr BuildCode11ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
