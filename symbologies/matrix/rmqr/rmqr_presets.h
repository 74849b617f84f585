// The preset records of the rMQR panel ("QAVI7_PST_rMQR.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"

// Starts text with the name line of the block's preset name, then one line per key in the
// record's order and the colour lines. The data line "H" holds the entered data with every control
// byte in its mnemonic form, so that no line break of the data can cut the record; the excluded
// characters leave out CR and LF.
// The record holds the data whole, however long: the store refuses a record past the preset
// file's limit (BuildPresetRecord).
void WriteRmqrPreset(std::string& text, const ParamsHeader& block);

// Reads a record into the block as the key table says (required keys of the tags are kept when
// missing here; a missing strategy C is 0). The initial settings (n = -2) keep the panel's GS1
// flag and force the sample data of that flag, line break per AI as that flag, mode choice -2,
// strategy 0 and the panel's text and module settings. Everything read is brought within its range.
void ReadRmqrPreset(std::string_view record, RmqrParams& p, std::int16_t n);

// The preset table's reader.
void ReadRmqrPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);
