// The art tags of GS1 DataBar symbols: the family's marker ("VKT_pvdla_RSS14_2__",
// "VKT_pvdla_RSSExp_2__", "VKT_pvdla_RSSLim_2__") = "QAVI4", one "string" tag per parameter key of
// the family and the colour tags. Groups of the older layout (the marker "VKT_pvdla_RSS14__" and so
// on, or any marker value other than "QAVI4") keep their keys as the marker key with its last
// character replaced by the letter, the two-letter keys bare, and "S", "V", "W" in 16.16 fixed point.
#pragma once
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "symbologies/databar/databar_params.h"

// Writes the marker, the parameter tags in the family's order ("T" as the linear placement mod 3 +
// 1, "U" 1.75, DataBar-14's "f" 1.2) and the colour tags. 0 and nothing written for a null block;
// else 0 or the first failing write's error ('TGDT' for the data texts or the excluded characters
// counts as success).
AIErr WriteRssArtTags(AIArtHandle group, const Params_RSS* p, RssFamily family);
AIErr WriteRss14ArtTags(AIArtHandle group, const Params_RSS* p);
AIErr WriteRssExpandedArtTags(AIArtHandle group, const Params_RSS* p);
AIErr WriteRssLimitedArtTags(AIArtHandle group, const Params_RSS* p);

// Reads a symbol's tags into the record: the marker's error when neither marker is there (nothing
// changed); "X" and "Y" first (a missing one leaves its data); in the older layout a missing "E"
// ends the reading ('!rSc' when "X" was missing too); then every key in the reader's order, the
// first missing required key ending the reading with its error, optional keys taking their
// defaults. "T" gives the linear placement (0-4 as 4, 3, 4, 5, 3, else 4), a present "t" replaces
// it. The result is '!rSc' when "Y" was missing. Whatever was read is brought within the panel's
// limits (ClampRssParams) on every way out.
AIErr ReadRssArtTags(AIArtHandle group, Params_RSS& p, RssFamily family);
AIErr ReadRss14ArtTags(AIArtHandle group, Params_RSS& p);
AIErr ReadRssExpandedArtTags(AIArtHandle group, Params_RSS& p);
AIErr ReadRssLimitedArtTags(AIArtHandle group, Params_RSS& p);

// The table's operations.
template <RssFamily F>
AIErr WriteRssArtTagsOf(AIArtHandle group, const ParamsHeader* block);
template <RssFamily F>
AIErr ReadRssArtTagsOf(AIArtHandle group, ParamsHeader* block);
