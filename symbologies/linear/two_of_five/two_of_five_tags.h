// Art tags of the 2 of 5 family's symbols: the panel's marker (Interleaved 2 of 5
// "VKT_pvdla_2of5__") = "QAVI4", then one tag per parameter key (an older symbol's one-letter keys are the marker key with its last character
// replaced by the letter), then the colour tags.
#pragma once
#include <cstdint>

#include "platform/art_types.h"
#include "barcode/barcode_types.h"
#include "plugin/params_header.h"
#include "symbologies/linear/two_of_five/tof_params.h"

// A null block writes nothing and returns 0. Otherwise 0 or the first failing write's code.
AIErr WriteTwoOf5ArtTags(AIArtHandle group, const TofParams* block);
// 0, '!rSc' (the data tag was missing or held data longer than the encoder takes; everything else
// read) or the host's error. Values read are held to the panel's limits.
AIErr ReadTwoOf5ArtTags(AIArtHandle group, TofParams& p);

AIErr WriteTwoOf5ArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadTwoOf5ArtTagsOf(AIArtHandle group, ParamsHeader* block);

// Any panel of the family (Code, Matrix and NEC 2 of 5 add the character gap "E").
AIErr WriteTofArtTags(BarcodeType type, AIArtHandle group, const TofParams* block);
AIErr ReadTofArtTags(BarcodeType type, AIArtHandle group, TofParams& p);
template <BarcodeType T>
AIErr WriteTofArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteTofArtTags(T, group, block ? &TofBlock(*block) : nullptr);
}
template <BarcodeType T>
AIErr ReadTofArtTagsOf(AIArtHandle group, ParamsHeader* block) {
  return block ? ReadTofArtTags(T, group, TofBlock(*block)) : kNoErr;
}

// The tag writers and readers the framework and the data merge call by name. A null block writes
// and reads nothing (0). The readers' mergeRun is 1 when the data merge reads a template symbol; the
// tags are read the same either way.
AIErr WriteCodeTofArtTags(AIArtHandle group, const ParamsHeader* block);
AIErr WriteMtrxTofArtTags(AIArtHandle group, const ParamsHeader* block);
AIErr WriteNecTofArtTags(AIArtHandle group, const ParamsHeader* block);
AIErr WriteMsiPlssyArtTags(AIArtHandle group, const ParamsHeader* block);
AIErr ReadCodeTofArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t mergeRun = 0);
AIErr ReadMtrxTofArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t mergeRun = 0);
AIErr ReadNecTofArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t mergeRun = 0);
AIErr ReadMsiPlssyArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t mergeRun = 0);
