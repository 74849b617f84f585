// The preset records of the JAN-13, JAN-8, UPC-A and UPC-E panels: one writer for the four files,
// a reader per panel (they differ in what applying the initial settings resets), and the factory
// values of each panel's default presets.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// Starts text with the name line of the block's preset name, then one line per key in the record's
// order (A, B, C, ... P, Q0, Q, R, ... A4; reals "%.6lf") and the colour lines.
void WriteEanUpcPreset(std::string& text, const ParamsHeader& block);

// Reads a record into the block: the keys that are there, the older "I" and "Y" for a missing "i"
// and "y", defaults for the keys later versions added; data over 254 bytes is refused (the block
// keeps its data). For n = -2 (the initial settings) the panel's resets follow
// (ResetEanUpcInitialSettings); then the colour lines, and every value is brought within the
// setters' limits.
void ReadEanUpcPreset(std::string_view record, EanUpcParams& p, std::int16_t n, EanUpcSymbology s);

// The preset table's readers and factory values of the four panels.
template <EanUpcSymbology S>
void ReadEanUpcPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadEanUpcPreset(record, EanUpcBlock(block), n, S);
}
template <EanUpcSymbology S>
void SetEanUpcFactoryValuesOf(ParamsHeader& block) {
  SetEanUpcFactoryValues(EanUpcBlock(block), S);
}
inline constexpr auto ReadJan13Preset = &ReadEanUpcPresetOf<EanUpcSymbology::Jan13>;
inline constexpr auto ReadJan8Preset = &ReadEanUpcPresetOf<EanUpcSymbology::Jan8>;
inline constexpr auto ReadUpcaPreset = &ReadEanUpcPresetOf<EanUpcSymbology::UpcA>;
inline constexpr auto ReadUpcePreset = &ReadEanUpcPresetOf<EanUpcSymbology::UpcE>;
