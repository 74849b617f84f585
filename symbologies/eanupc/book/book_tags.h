// The art tags of book-code symbols: the marker "VKT_pvdla_JTOS__" = "QAVI4" (older symbols carry
// "VKT_pvdla_TOSHO__"), one tag per parameter key and the colour tags.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/eanupc/book/book_params.h"

// Writes the marker, every key in table order and the colour tags. 0 and nothing written for a null
// block; otherwise 0 or the first failing write's error.
AIErr WriteBookArtTags(AIArtHandle group, const BookParams* p);

// Reads a symbol's tags into the block, in the current layout or, when the marker's value is not
// "QAVI4", in the older one (long keys, margins not stored, 16.16 values, an absolute ISBN leading,
// the "ISBN" prefix on the ISBN data). A missing ISBN data or price code lets the reading go on and
// ends with '!rSc'; a missing required key ends it with the tag error. Every text field is cut to
// its 63 bytes at a character boundary.
AIErr ReadBookArtTags(AIArtHandle group, BookParams& p);

inline AIErr WriteBookArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteBookArtTags(group, block ? &BookBlock(*block) : nullptr);
}
inline AIErr ReadBookArtTagsOf(AIArtHandle group, ParamsHeader* block) { return ReadBookArtTags(group, BookBlock(*block)); }
