// The preset record of the ITF panel ("QAVI5_PST_ITF_J.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/linear/itf/itf_params.h"

// Starts text with the name line of the block's preset name, then one line per key in the record's
// order (A ... O, P0, P, Q ... A4; reals "%.6lf") and the colour lines.
void WriteItfPreset(std::string& text, const ParamsHeader& block);

// Reads a record into the block: the keys that are there (a missing one leaves its field), defaults
// for the keys later versions added; data over 251 bytes is refused (the block keeps its data). For
// n = -2 (the initial settings) the mode flag keeps its value and ResetItfInitialSettings follows;
// then the colour lines, and every value is brought within the setters' limits.
void ReadItfPreset(std::string_view record, ItfParams& p, std::int16_t n);
void ReadItfPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);
