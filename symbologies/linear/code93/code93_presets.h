// Preset records of the Code 93 panel ("QAVI5_PST_CODE93.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/linear/code93/code93_params.h"

void WriteCode93Preset(std::string& text, const ParamsHeader& block);
// Reads the record into the block; a missing key leaves its field (the keys added later take their
// defaults). n -2 (the initial settings) then resets the opacity and the font. Values are held to
// the panel's limits afterwards.
void ReadCode93Preset(std::string_view record, Code93Params& p, std::int16_t n);
inline void ReadCode93PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadCode93Preset(record, Code93Block(block), n);
}
