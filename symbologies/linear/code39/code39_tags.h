// Art tags of Code 39 symbols: the marker "VKT_pvdla_CODE39__" = "QAVI4", one tag per parameter key
// (older symbols: the marker key with its last character replaced by the key), then the colours.
#pragma once
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/linear/code39/code39_params.h"

// A null block writes nothing and returns 0. Otherwise 0 or the first failing write's code.
AIErr WriteCode39ArtTags(AIArtHandle group, const Code39Params* block);
// 0, '!rSc' (the data tag was missing; also when the reading then ended early on another error) or
// the host's error. Values read are held to the panel's limits.
AIErr ReadCode39ArtTags(AIArtHandle group, Code39Params* block);

inline AIErr WriteCode39ArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteCode39ArtTags(group, block ? &reinterpret_cast<const Code39Params&>(*block) : nullptr);
}
inline AIErr ReadCode39ArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadCode39ArtTags(group, block ? &Code39Block(*block) : nullptr);
}
