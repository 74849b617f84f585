// The preset record of the text-width adjustment parameters ("QAVI5_PST_TextAdjust.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "merge/fit/text_adjust_ctrlr.h"

// Starts text with the name line of the block's preset name, then "A" and "B" (tracking minimum
// and maximum), "H" (spare flag), "I" (spare tracking), "J" (line-direction ratio start) and "K"
// (shrink-only).
void WriteTextAdjustPresetBlock(std::string& text, const TextAdjustParams& params);

// Applies a record. "A" and "B" are read when present; with n = -2 (the initial settings) the
// minimum then becomes -50. The older keys: "C" and then "F" (which wins) into legacyMode; "E" or
// "G" set to 1 make the text shrink-only with maximum and spare tracking 0 (applied last). Missing
// keys take: "H" 0, "I" 0, "J" 1.0, "K" 1 when legacyMode is 1, else 0. Values from the file are
// then kept usable: the spare tracking (shown nowhere) is brought within minimum and maximum
// without a word; a ratio start that is not a finite positive number refuses a preset (outside a
// preset's reading it becomes 1.0).
void ReadTextAdjustPreset(std::string_view record, TextAdjustParams& params, std::int16_t n);
