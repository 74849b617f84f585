// Preset records of the Japan Post ("QAVI5_PST_Post_J.txt") and POSTNET ("QAVI5_PST_PostNet.txt")
// panels: one writer serves both files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/postal/post_params_ops.h"

void WritePostPreset(std::string& text, const ParamsHeader& block);
// Reads the record into the block; a missing key leaves its field (the keys added later take their
// defaults, a record without text keys the reset text). n -2 (the initial settings) sets the opacity
// to 0; Japan Post then also takes its factory data and POSTNET its reset text. Values are held to
// the panel's limits afterwards.
void ReadPostPreset(std::string_view record, PostParams& p, std::int16_t n, PostPanel panel);
inline void ReadPostPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadPostPreset(record, PostBlock(block), n, PostPanel::kJapanPost);
}
inline void ReadPostNetPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadPostPreset(record, PostBlock(block), n, PostPanel::kPostNet);
}
// The POSTNET record reader the preset store calls by file name.
inline void ReadPostNetPreset(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadPostNetPresetOf(record, block, n);
}
