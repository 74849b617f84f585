// Art tags and preset records of Code 11 symbols: the marker "VKT_pvdla_CODE11__" = "QAVI4", then
// one tag per parameter key (older symbols: the marker key with its last character replaced by the
// letter) and the colour tags; preset records in "QAVI5_PST_CODE11.txt".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/linear/code11/code11_params.h"

// A null block writes nothing and returns 0. Otherwise 0 or the first failing write's code.
AIErr WriteCode11ArtTags(AIArtHandle group, const Code11Params* block);
// 0, '!rSc' (the data tag was missing; the rest was read) or the host's error. Values read are
// held to the panel's limits.
AIErr ReadCode11ArtTags(AIArtHandle group, Code11Params* block);

void WriteCode11Preset(std::string& text, const ParamsHeader& block);
// Reads the record into the block; a missing key leaves its field (defaults for the optional
// ones). n -2 (the initial settings) gives opacity 0 and the font found afresh at the standard
// size. Values are held to the panel's limits afterwards.
void ReadCode11Preset(std::string_view record, Code11Params& p, std::int16_t n);

inline AIErr WriteCode11ArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteCode11ArtTags(group, block ? &Code11Block(*block) : nullptr);
}
inline AIErr ReadCode11ArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return ReadCode11ArtTags(group, block ? &Code11Block(*block) : nullptr);
}
inline void ReadCode11PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadCode11Preset(record, Code11Block(block), n);
}
