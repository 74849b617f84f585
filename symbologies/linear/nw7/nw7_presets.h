// Preset records of NW-7 ("QAVI5_PST_NW7.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/linear/nw7/nw7_params.h"

void WriteNw7Preset(std::string& text, const ParamsHeader& block);
// Reads the record into the block; a missing key leaves its field (the later keys take their
// defaults). n -2 (the initial settings) resets the opacity and the text font. Values are held to
// the panel's limits afterwards.
void ReadNw7Preset(std::string_view record, Nw7Params& p, std::int16_t n);
inline void ReadNw7PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadNw7Preset(record, Nw7Block(block), n);
}
