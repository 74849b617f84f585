// Art tags of NW-7 symbols: the marker "VKT_pvdla_NW7__" = "QAVI4", then one tag per parameter key
// (older symbols: the marker key with its last character replaced by the key), then the colours.
#pragma once
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/linear/nw7/nw7_params.h"

// A null block writes nothing and returns 0. Otherwise 0 or the first failing write's code.
AIErr WriteNw7ArtTags(AIArtHandle group, const Nw7Params* block);
// 0, '!rSc' (the data tag was missing, also when the reader then ended early on another error) or
// the host's error. Values read are held to the panel's limits.
AIErr ReadNw7ArtTags(AIArtHandle group, Nw7Params* block);

inline AIErr WriteNw7ArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteNw7ArtTags(group, block ? &Nw7Block(*block) : nullptr);
}
inline AIErr ReadNw7ArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadNw7ArtTags(group, block ? &Nw7Block(*block) : nullptr);
}
