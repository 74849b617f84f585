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
// A record that would pass the preset file's limit because of its data holds the sample "12345" in
// place of the data, every other setting as it is.
void WriteMicroQrPreset(std::string& text, const ParamsHeader& block);

// Whether the block's data are too long for a record: its records hold the sample instead.
bool MicroQrPresetDataTooLong(const ParamsHeader& block);

// Reads a record into the block as the key table says (required keys of the tags are kept when
// missing here); a data line longer than the working data counts as missing. The initial settings
// (n = -2) also give mode -2, no opacity, placement 9, text shown, the label font, 1 pt modules of
// the line shape. Everything read is brought within its range.
void ReadMicroQrPreset(std::string_view record, MicroQrParams& p, std::int16_t n);

void ReadMicroQrPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);
