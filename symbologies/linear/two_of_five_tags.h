// Art tags of Interleaved 2 of 5 symbols: the marker "VKT_pvdla_2of5__" = "QAVI4", then one tag per
// parameter key (an older symbol's one-letter keys are the marker key with its last character
// replaced by the letter), then the colour tags.
#pragma once
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/linear/tof_params.h"

// A null block writes nothing and returns 0. Otherwise 0 or the first failing write's code.
AIErr WriteTwoOf5ArtTags(AIArtHandle group, const TofParams* block);
// 0, '!rSc' (the data tag was missing or held data longer than the encoder takes; everything else
// read) or the host's error. Values read are held to the panel's limits.
AIErr ReadTwoOf5ArtTags(AIArtHandle group, TofParams& p);

AIErr WriteTwoOf5ArtTagsOf(AIArtHandle group, const ParamsHeader* block);
AIErr ReadTwoOf5ArtTagsOf(AIArtHandle group, ParamsHeader* block);
