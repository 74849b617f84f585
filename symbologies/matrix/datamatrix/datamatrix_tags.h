// The art tags of Data Matrix symbols (kind 28): the marker "VKT_pvdla_DataMatrix_2__" = "QAVI4",
// one tag per parameter and the colour tags; symbols of the older layout (any other marker value,
// or the marker "VKT_pvdla_DataMatrix__", with long keys) are read too.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"

inline constexpr const char* kDataMatrixMarker = "VKT_pvdla_DataMatrix_2__";
inline constexpr const char* kDataMatrixOlderMarker = "VKT_pvdla_DataMatrix__";

// Writes the marker, the parameter tags (the data whole as a long text tag) and the colour tags.
// 0 and nothing written for a null block; else 0 or the first failing write's error ('TGDT' for
// the data or the excluded characters counts as success).
AIErr WriteDataMatrixArtTags(AIArtHandle group, const DataMatrixParams* p);

// Reads a symbol's tags into the block: the marker's error when neither marker is there; the data
// "F" first, a missing or over-long one (more than 16,383 bytes) remembered and reported as '!rSc'
// after everything else is read; the first missing required key ends the reading with its error.
// "J0", "Q0", "A3" and "A4" keep their own names in the older layout. The module size from "a",
// else "L" (mm), else 1 pt. Everything read is brought within the panel's limits.
AIErr ReadDataMatrixArtTags(AIArtHandle group, DataMatrixParams& p);

// The table's operations.
AIErr WriteDataMatrixArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadDataMatrixArtTagsOf(AIArtHandle group, ParamsHeader* block);
