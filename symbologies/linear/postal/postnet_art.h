// The POSTNET panel's steps (panel type 19, kind 24): the data check that leaves the readable text
// (with the check digit) and the digits in the work record, the size, and the drawing.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/postal/postnet.h"

// Encodes the block's data into the work record; the block is not changed. checkText (at least
// 2 bytes): the check digit, or "?". 0 when the data can be drawn, 1 when it cannot (the
// controllers' convention; the table row inverts it).
int CheckPostNetData(const PostParams& p, char* checkText);

// The size in mm (unscaled) of the work record's digits.
PostNetSize MeasurePostNetSize(const PostParams& p);

// Draws the work record's digits with the block's settings at the placement (kind 24).
AIErr BuildPostNetArt(const PostParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The operations of the symbology table's row (the data check nonzero for drawable data).
int CheckPostNetDataOf(ParamsHeader* block, char* checkText);
AIErr BuildPostNetArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
