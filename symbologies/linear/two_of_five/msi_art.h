// The MSI Plessey panel's steps (panel type 17): the data check and the drawing.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/linear/two_of_five/tof_params.h"

// Encodes a copy of the block's data with EncodeMsiPlssy (the block is not changed); the work
// record takes the readable text and digits (none when refused). checkText (at least 3 bytes): ""
// without a check option, else the one or two check digits, "?" or "??". 1 when drawable, else 0.
int CheckMsiPlssyData(const TofParams& p, char* checkText);

// Draws the work record's digits and text with the block's settings (kind 21).
AIErr BuildMsiPlssyArt(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

int CheckMsiPlssyDataOf(ParamsHeader* block, char* checkText);
AIErr BuildMsiPlssyArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
