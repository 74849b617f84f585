// Art tags of Code 93 symbols: the marker "VKT_pvdla_CODE93__" = "QAVI4", then one tag per
// parameter key (one- or two-character keys; an older symbol's one-letter keys are the marker key
// with its last character replaced by the letter), then the colour tags.
#pragma once
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/linear/code93/code93_params.h"

// A null block writes nothing and returns 0. Otherwise 0 or the first failing write's code.
AIErr WriteCode93ArtTags(AIArtHandle group, const Code93Params* block);
// 0, '!rSc' (the data tag was missing; everything else read) or the host's error. Values read are
// held to the panel's limits.
AIErr ReadCode93ArtTags(AIArtHandle group, Code93Params* block);

inline AIErr WriteCode93ArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteCode93ArtTags(group, block ? &Code93Block(*block) : nullptr);
}
inline AIErr ReadCode93ArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadCode93ArtTags(group, block ? &Code93Block(*block) : nullptr);
}
