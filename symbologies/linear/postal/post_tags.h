// Art tags of Japan Post ("VKT_pvdla_POST__") and POSTNET ("VKT_pvdla_PostNet__") symbols: the
// marker with the value "QAVI4", then one tag per parameter key (an older symbol's one-letter keys
// are the marker key with its last character replaced by the letter), then the colour tags.
#pragma once
#include <cstdint>

#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/postal/post_params_ops.h"

// A null block writes nothing and returns 0. Otherwise 0 or the first failing write's code.
AIErr WritePostArtTags(AIArtHandle group, const PostParams* block, PostPanel panel);
// 0, '!rSc' (the data tag was missing; everything else read) or the host's error. Values read are
// held to the panel's limits.
AIErr ReadPostArtTags(AIArtHandle group, PostParams* block, PostPanel panel);

inline AIErr WritePostArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WritePostArtTags(group, block ? &PostBlock(*block) : nullptr, PostPanel::kJapanPost);
}
inline AIErr ReadPostArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadPostArtTags(group, block ? &PostBlock(*block) : nullptr, PostPanel::kJapanPost);
}
inline AIErr WritePostNetArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WritePostArtTags(group, block ? &PostBlock(*block) : nullptr, PostPanel::kPostNet);
}
inline AIErr ReadPostNetArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadPostArtTags(group, block ? &PostBlock(*block) : nullptr, PostPanel::kPostNet);
}

// The POSTNET tag writer and reader the framework and the data merge call by name. A null block
// writes and reads nothing (0). mergeRun is 1 when the data merge reads a template symbol; the tags
// are read the same either way.
AIErr WritePostNetArtTags(AIArtHandle group, const ParamsHeader* block);
AIErr ReadPostNetArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t mergeRun = 0);
