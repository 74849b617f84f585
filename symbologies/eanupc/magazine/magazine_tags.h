// Art tags of magazine code symbols: the marker "VKT_pvdla_MAGZ__" = "QAVI4", then one tag per
// parameter key (one-letter keys; older symbols use the marker key with its last character replaced
// by the letter), the label texts as UTF-8 and as a Shift_JIS copy, and the colour tags.
#pragma once
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/eanupc/magazine/magazine_params.h"

// A null block writes nothing and returns 0. Otherwise 0 or the first failing write's code.
AIErr WriteMagzArtTags(AIArtHandle group, const MagzParams* block);
// 0, '!rSc' (the data or the add-on tag was missing, also when the reader then ended early on
// another error) or the host's error. A label text with neither of its tags is left empty. Values read are held to the panel's limits.
AIErr ReadMagzArtTags(AIArtHandle group, MagzParams* block);

inline AIErr WriteMagzArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteMagzArtTags(group, block ? &MagzBlock(*block) : nullptr);
}
inline AIErr ReadMagzArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadMagzArtTags(group, block ? &MagzBlock(*block) : nullptr);
}
