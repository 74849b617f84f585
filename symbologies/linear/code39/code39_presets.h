// Preset records of the Code 39 panel ("QAVI5_PST_CODE39.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/linear/code39/code39_params.h"

void WriteCode39Preset(std::string& text, const ParamsHeader& block);
// Reads the record into the block; a missing key leaves its field, except the opacity, the font
// kind and the flags added later, which take their defaults. n -2 (the initial settings) then
// resets the opacity and the font. Values are held to the panel's limits afterwards.
void ReadCode39Preset(std::string_view record, Code39Params& p, std::int16_t n);
inline void ReadCode39PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadCode39Preset(record, Code39Block(block), n);
}
