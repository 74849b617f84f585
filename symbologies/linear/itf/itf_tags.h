// The art tags of ITF symbols: the marker "VKT_pvdla_ITF__" = "QAVI4", one tag per parameter key and
// the colour tags.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/linear/itf/itf_params.h"

// Writes the marker, the parameter tags in key order (A, B, C, ... A4; the data through the lenient
// writer) and the colour tags. 0 and nothing written for a null block; else 0 or the first error.
AIErr WriteItfArtTags(AIArtHandle group, const ItfParams* p);

// Reads a symbol group's tags into the block, in the current layout or, when the marker's value is
// not "QAVI4", the older one (long one-letter keys, font size, tracking and horizontal scale in
// single precision). The marker's error is returned. A missing data tag (or data over 251 bytes,
// which is refused) lets the reading go on and gives '!rSc'; the first missing required key, or
// any other error, ends the reading with it ('!rSc' when the data was missing). A missing ratio
// comes from the older wide width "H" (2.5 without it); the keys later versions added take their
// defaults. Whatever was read is brought within the setters' limits.
AIErr ReadItfArtTags(AIArtHandle group, ItfParams& p);

// The symbology table's operations.
AIErr WriteItfArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadItfArtTagsOf(AIArtHandle group, ParamsHeader* block);
