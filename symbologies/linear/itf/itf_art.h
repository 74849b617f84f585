// The ITF panel's steps (panel type 12): the data check and the drawing.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/itf/itf_params.h"

// Encodes a copy of the block's data and sets `symbolFormat`; a given check digit is corrected in
// the block's data. A digit count the mode does not draw (6 or 16 digits in the GS1 standard mode)
// is refused like any other undrawable data: the work record's encoded digits are emptied and the
// check text is "?". checkText (at least 2 bytes): the check digit or "?". 1 or 0.
int CheckItfData(ItfParams& p, char* checkText);

// Draws the work record's digits and text with the block's settings (kind 13). kBadParameterErr
// when the format is not drawable.
AIErr BuildItfArt(const ItfParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

int CheckItfDataOf(ParamsHeader* block, char* checkText);
AIErr BuildItfArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
