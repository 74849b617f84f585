// The preset record of the Data Matrix panel ("QAVI5_PST_DataMatrix.txt"; older files
// "QAVI4_PST_DataMatrix.txt" are read only).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"

// Starts text with the name line of the block's preset name, then one line per key ("A" ... "A4")
// and the colour lines. The data and the excluded characters stay one line each: control bytes of
// the data are written as their mnemonics, CR and LF of the excluded characters are left out.
void WriteDataMatrixPreset(std::string& text, const ParamsHeader& block);

// Reads a record into the block. The initial settings (n = -2) keep the GS1 flag, clear the
// excluded characters and opacity, put in the sample data of the mode with the text line-broken in
// GS1 mode, the standard font for 1.75 mm, 1-pt line modules and placement 9. Data longer than
// 16,383 bytes leave the data as they were; an over-long excluded list reads as empty. Everything
// read is brought within the panel's limits.
void ReadDataMatrixPreset(std::string_view record, DataMatrixParams& p, std::int16_t n);

// The preset table's reader.
void ReadDataMatrixPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);
