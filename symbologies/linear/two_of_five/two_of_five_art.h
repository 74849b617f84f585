// The Interleaved 2 of 5 panel's steps (panel type 13): the data check and the encode step that
// leave the readable text and the encoded digits in the work record, and the drawing of the symbol.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/two_of_five/tof_params.h"

// Encodes a copy of the block's data with its check option and kind (the block is not changed).
// The work record's readable text and encoded digits take the result, the add-on text is emptied;
// refused data leave the encoded digits empty. checkText (at least 2 bytes) receives "" without a
// check option, else the check digit or "?". 1 when the data can be drawn, else 0.
int CheckTwoOf5Data(const TofParams& p, char* checkText);

// Draws the work record's encoded digits and readable text (as the last check left them) with the
// block's settings at the placement: the drawing allocated (one text record when text is shown),
// built, kind 14 set, then the art builder (mergeRun 1 from a data-merge run). 0, kBadParameterErr
// when the encoded digits cannot be drawn, an allocation's error or the builder's.
AIErr BuildTwoOf5Art(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The operations of the symbology table's row.
int CheckTwoOf5DataOf(ParamsHeader* block, char* checkText);
AIErr BuildTwoOf5ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
