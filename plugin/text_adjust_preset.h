// The preset record of the text-width adjustment parameters ("QAVI5_PST_TextAdjust.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/text_adjust_ctrlr.h"

// Starts text with the name line of the block's preset name, then "A" and "B" (tracking minimum
// and maximum), "H" (flag), "I" (tracking), "J" (line-direction scale start) and "K" (shrink-only).
void WriteTextAdjustPresetBlock(std::string& text, const TextAdjustParams& params);

// Applies a record (keys "A" to "K"); a key that is missing or does not parse leaves its field as
// it was. With n = -2 (the initial settings) the tracking minimum becomes -50. The tracking is kept
// within minimum and maximum, and a scale start that is not a finite positive number becomes 1.0.
void ReadTextAdjustPreset(std::string_view record, TextAdjustParams& params, std::int16_t n);
