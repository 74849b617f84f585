// The preset records of the 2 of 5 family's panels (Interleaved 2 of 5: "QAVI5_PST_Interleaved2of5.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/barcode_types.h"
#include "plugin/params_header.h"
#include "symbologies/linear/two_of_five/tof_params.h"

// Starts text with the name line of the block's preset name, then one line per key in the record's
// order (A ... O, P0, P, Q ... A4; reals "%.6lf") and the colour lines.
void WriteTwoOf5Preset(std::string& text, const ParamsHeader& block);

// Reads a record into the block: the keys that are there (a missing one leaves its field), defaults
// for the keys later versions added; data over 251 bytes is refused (the block keeps its data). For
// n = -2 (the initial settings) ResetTwoOf5InitialSettings follows; then the colour lines, and
// every value is brought within the setters' limits.
void ReadTwoOf5Preset(std::string_view record, TofParams& p, std::int16_t n);
void ReadTwoOf5PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n);

// Any panel of the family: Code, Matrix and NEC 2 of 5 write and read the character gap "E";
// MSI Plessey writes with WriteTwoOf5Preset.
void WriteTofPreset(bool gap, std::string& text, const ParamsHeader& block);
void WriteCodeTofPreset(std::string& text, const ParamsHeader& block);
void ReadTofPreset(BarcodeType type, std::string_view record, TofParams& p, std::int16_t n);
template <BarcodeType T>
void ReadTofPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadTofPreset(T, record, TofBlock(block), n);
}

// The record readers the preset store calls by file name: Code, Matrix and NEC 2 of 5 share one
// (the block's preset file name tells the panel), MSI Plessey has its own.
void ReadCodeTofPreset(std::string_view record, ParamsHeader& block, std::int16_t n);
void ReadMsiPlssyPreset(std::string_view record, ParamsHeader& block, std::int16_t n);
