// The preset records of the QR Code panel ("QAVI5_PST_QR.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/matrix/qr/qr_params.h"

// Starts text with the name line of the block's preset name, then one line per key in the
// record's order and the colour lines. The data line "H" holds the entered data (or "P" the format
// data, in UTF-8, for data format kinds 2-16) with every control byte in its mnemonic form, so
// that no line break of the data can cut the record; the excluded characters leave out CR and LF.
// The record holds the data whole, however long: the store refuses a record past the preset
// file's limit (BuildPresetRecord).
void WriteQrPreset(std::string& text, const ParamsHeader& block);

// Reads a record into the block as the key table says (required keys of the tags are kept when
// missing here). The initial settings (n = -2) keep the panel's GS1 flag and force the sample data
// of that flag, line break per AI as that flag, mode choice -2 and the panel's text and module
// settings. Everything read is brought within its range.
void ReadQrPreset(std::string_view record, QrParams& p, std::int16_t n);

// The preset table's reader.
void ReadQrPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);
