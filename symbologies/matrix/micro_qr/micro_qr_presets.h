// The preset records of the Micro QR panel ("QAVI5_PST_MicroQR.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"

// Starts text with the name line of the block's preset name, then one line per key in the
// record's order and the colour lines. The data line "H" holds the typed data with every control
// byte in its mnemonic form, so that no line break of the data can cut the record.
// The record holds the data whole, however long: the store refuses a record past the preset
// file's limit (BuildPresetRecord).
void WriteMicroQrPreset(std::string& text, const ParamsHeader& block);

// Reads a record into the block as the key table says (required keys of the tags are kept when
// missing here); a data line longer than the working data counts as missing. The initial settings
// (n = -2) also give mode -2, no opacity, placement 9, text shown, the label font, 1 pt modules of
// the line shape. Everything read is brought within its range.
void ReadMicroQrPreset(std::string_view record, MicroQrParams& p, std::int16_t n);

void ReadMicroQrPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);
