// The preset records of the CODE128 panel ("QAVI5_PST_CODE128.txt") and the GS1-128 panel
// ("QAVI5_PST_EAN128.txt"), which share one record layout.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/linear/code128/code128_params.h"

// Starts text with the name line of the block's preset name, then one line per key ("A", "B", ...
// "A4"; "b" "0" in mode 4, else "1") and the colour lines.
void WriteCode128Preset(std::string& text, const ParamsHeader& block);

// Reads a record into the block. Any preset but the initial settings (n = -2) also sets the GS1
// flag, the excluded characters and the utility-payment flag; the initial settings keep the
// panel's GS1 and payment flags, clear the excluded characters, put in the sample data (the
// utility-payment sample with its own lengths and 8-point left-aligned text, or the panel's sample
// with the font looked up again at its standard size) with opacity 0 and mode 0. Then GS1 data
// are settled, the colour lines read and every value brought within the setters' limits.
void ReadCode128Preset(std::string_view record, Code128Params& p, std::int16_t n);

// The preset table's reader and factory values.
void ReadCode128PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);
template <bool Gs1>
void SetCode128FactoryValuesOf(ParamsHeader& block);
