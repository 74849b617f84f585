// The preset record of the PDF417 panel ("QAVI5_PST_PDF417.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"

// Starts text with the name line of the block's preset name, then one line per key in the record's
// order and the colour lines. The data "E" is written with its control bytes as mnemonics and the
// excluded characters "F" without CR and LF, so that neither can end its line or forge another
// record.
void WritePdf417Preset(std::string& text, const ParamsHeader& block);

// Reads a record into the block: "E" only when it holds at most 8,192 bytes, "F" cut to 31 bytes;
// a missing "I0" gives opacity 0, and so do the initial settings (n = -2); missing "A3" or "A4"
// give 0; then the colour lines, and every value is brought within the panel's ranges.
void ReadPdf417Preset(std::string_view record, Pdf417Params& p, std::int16_t n);

// The preset table's reader and factory values.
void ReadPdf417PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);
void SetPdf417FactoryValuesOf(ParamsHeader& block);
