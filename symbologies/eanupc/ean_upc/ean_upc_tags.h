// The art tags of JAN-13, JAN-8, UPC-A and UPC-E symbols: the marker tag ("VKT_pvdla_JAN13__",
// "VKT_pvdla_JAN8__", "VKT_pvdla_UPCA__" or "VKT_pvdla_UPCE__" = "QAVI4"), one tag per parameter
// key and the colour tags.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// Writes the marker tag, the parameter tags in key order (A, B, C, ... A4; data and add-on through
// the lenient writer) and the colour tags on a new symbol group. 0 and nothing written for a null
// block; otherwise 0 or the first failing write's error.
AIErr WriteEanUpcArtTags(AIArtHandle group, const EanUpcParams* p, EanUpcSymbology s);

// Reads a symbol group's tags into the block, in the current key layout or, when the marker's value
// is not "QAVI4", in the older one (long keys, the bearer kind as a flag, "%f" reals; the
// two-character keys keep their names). The marker's error is returned. A missing data or add-on tag
// (or data over 254 bytes, which is refused) lets the reading go on and gives '!rSc'; the first
// missing required key, or any other error, ends the reading with it ('!rSc' when the data or
// add-on was missing). Older keys stand in for a missing "i" and "y", defaults for the keys that
// later versions added. Whatever was read is brought within the setters' limits.
AIErr ReadEanUpcArtTags(AIArtHandle group, EanUpcParams& p, EanUpcSymbology s);

// The table's tag writers and readers of the four panels.
template <EanUpcSymbology S>
AIErr WriteEanUpcArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteEanUpcArtTags(group, block ? &EanUpcBlock(*block) : nullptr, S);
}
template <EanUpcSymbology S>
AIErr ReadEanUpcArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadEanUpcArtTags(group, EanUpcBlock(*block), S);
}
inline constexpr auto WriteJan13ArtTags = &WriteEanUpcArtTagsOf<EanUpcSymbology::Jan13>;
inline constexpr auto WriteJan8ArtTags = &WriteEanUpcArtTagsOf<EanUpcSymbology::Jan8>;
inline constexpr auto WriteUpcaArtTags = &WriteEanUpcArtTagsOf<EanUpcSymbology::UpcA>;
inline constexpr auto WriteUpceArtTags = &WriteEanUpcArtTagsOf<EanUpcSymbology::UpcE>;
inline constexpr auto ReadJan13ArtTags = &ReadEanUpcArtTagsOf<EanUpcSymbology::Jan13>;
inline constexpr auto ReadJan8ArtTags = &ReadEanUpcArtTagsOf<EanUpcSymbology::Jan8>;
inline constexpr auto ReadUpcaArtTags = &ReadEanUpcArtTagsOf<EanUpcSymbology::UpcA>;
inline constexpr auto ReadUpceArtTags = &ReadEanUpcArtTagsOf<EanUpcSymbology::UpcE>;
