/*
 * Writes the text-width adjustment parameters as a preset record and reads one back, with the same
 * keys and value types in both directions. Reading then repairs the values the panel relies on.
 */
#include "plugin/text_adjust_preset.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin/presets/preset_file_format.h"

void WriteTextAdjustPresetBlock(std::string& text, const TextAdjustParams& params) {
  // strnlen keeps the name within the array when the name fills it with no end zero.
  StartPresetRecord(text, std::string_view(params.header.presetName,
                                           strnlen(params.header.presetName, sizeof params.header.presetName)));
  WritePresetValue(text, "A", PresetValueType::kShort, &params.trackingMin);
  WritePresetValue(text, "B", PresetValueType::kShort, &params.trackingMax);
  WritePresetValue(text, "H", PresetValueType::kFlag, &params.flagH);
  WritePresetValue(text, "I", PresetValueType::kShort, &params.tracking);
  WritePresetValue(text, "J", PresetValueType::kDouble, &params.scaleStart);
  WritePresetValue(text, "K", PresetValueType::kFlag, &params.shrinkOnly);
}

void ReadTextAdjustPreset(std::string_view record, TextAdjustParams& params, std::int16_t n) {
  ReadPresetValue(record, "A", PresetValueType::kShort, &params.trackingMin);
  ReadPresetValue(record, "B", PresetValueType::kShort, &params.trackingMax);
  ReadPresetValue(record, "H", PresetValueType::kFlag, &params.flagH);
  ReadPresetValue(record, "I", PresetValueType::kShort, &params.tracking);
  ReadPresetValue(record, "J", PresetValueType::kDouble, &params.scaleStart);
  ReadPresetValue(record, "K", PresetValueType::kFlag, &params.shrinkOnly);
  if (n == kDefaultSettingIndex) params.trackingMin = -50;
  // The file is outside input: the panel relies on these relations.
  if (params.trackingMin <= params.trackingMax)
    params.tracking = std::clamp(params.tracking, params.trackingMin, params.trackingMax);
  // A NaN, an infinity, zero or a negative start becomes 1.0, that is 100 %.
  if (!std::isfinite(params.scaleStart) || params.scaleStart <= 0) params.scaleStart = 1.0;
}
