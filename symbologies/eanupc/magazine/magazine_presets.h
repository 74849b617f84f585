// Preset records of the magazine code ("QAVI5_PST_Magazine_J.txt").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/eanupc/magazine/magazine_params.h"

void WriteMagzPreset(std::string& text, const ParamsHeader& block);
// Reads the record into the block; a missing key leaves its field (defaults for the optional
// ones). n -2 (the initial settings) resets the fields the initial settings define. Values are held
// to the panel's limits afterwards.
void ReadMagzPreset(std::string_view record, MagzParams& p, std::int16_t n);
inline void ReadMagzPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadMagzPreset(record, MagzBlock(block), n);
}
