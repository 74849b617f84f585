// The art tags of CODE128 and GS1-128 symbols: the marker "VKT_pvdla_CODE128_2__" = "QAVI4", one
// tag per parameter key and the colour tags; symbols of the older layout (marker
// "VKT_pvdla_CODE128__", long keys, data stored as bytes 161-205) are read too.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/linear/code128/code128_params.h"

// Writes the marker, the parameter tags ("b" "0" in mode 4, else "1") and the colour tags. 0 and
// nothing written for a null block; else 0 or the first failing write's error ('TGDT' for the data
// or the excluded characters counts as success).
AIErr WriteCode128ArtTags(AIArtHandle group, const Code128Params* p);

// Reads a symbol's tags into the block: the marker's error when neither marker is there; a missing
// data tag lets the reading go on and gives '!rSc'; the first missing required key ends the reading
// with its error ('!rSc' when the data was missing). Optional keys take their defaults; without "g"
// the mode follows "b" (1: best, else edited). GS1 data are settled (SettleCode128Gs1) and
// everything read is brought within the setters' limits.
AIErr ReadCode128ArtTags(AIArtHandle group, Code128Params& p);

// The table's operations.
AIErr WriteCode128ArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadCode128ArtTagsOf(AIArtHandle group, ParamsHeader* block);
