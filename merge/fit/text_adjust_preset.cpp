#include "merge/fit/text_adjust_preset.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_number_rule.h"

void WriteTextAdjustPresetBlock(std::string& text, const TextAdjustParams& params) {
  StartPresetRecord(text, std::string_view(params.header.presetName,
                                           strnlen(params.header.presetName, sizeof params.header.presetName)));
  WritePresetValue(text, "A", PresetValueType::kShort, &params.trackingMin);
  WritePresetValue(text, "B", PresetValueType::kShort, &params.trackingMax);
  WritePresetValue(text, "H", PresetValueType::kFlag, &params.spareFlag);
  WritePresetValue(text, "I", PresetValueType::kShort, &params.spareTracking);
  WritePresetValue(text, "J", PresetValueType::kDouble, &params.ratioStart);
  WritePresetValue(text, "K", PresetValueType::kFlag, &params.shrinkOnly);
}

void ReadTextAdjustPreset(std::string_view record, TextAdjustParams& params, std::int16_t n) {
  ReadPresetValue(record, "A", PresetValueType::kShort, &params.trackingMin);
  if (n == kDefaultSettingIndex) params.trackingMin = -50;
  ReadPresetValue(record, "B", PresetValueType::kShort, &params.trackingMax);
  // Records of older versions: "C" and "F" were the mode, "E" and "G" the shrink-only switches.
  ReadPresetValue(record, "C", PresetValueType::kShort, &params.legacyMode);
  std::int32_t olderShrinkE = 0, olderShrinkG = 0;
  ReadPresetValue(record, "E", PresetValueType::kFlag, &olderShrinkE);
  ReadPresetValue(record, "F", PresetValueType::kShort, &params.legacyMode);
  ReadPresetValue(record, "G", PresetValueType::kFlag, &olderShrinkG);
  if (!ReadPresetValue(record, "H", PresetValueType::kFlag, &params.spareFlag)) params.spareFlag = 0;
  if (!ReadPresetValue(record, "I", PresetValueType::kShort, &params.spareTracking)) params.spareTracking = 0;
  if (!ReadPresetValue(record, "J", PresetValueType::kDouble, &params.ratioStart)) params.ratioStart = 1.0;
  if (!ReadPresetValue(record, "K", PresetValueType::kFlag, &params.shrinkOnly))
    params.shrinkOnly = params.legacyMode == 1 ? 1 : 0;
  if (olderShrinkE == 1 || olderShrinkG == 1) {
    params.shrinkOnly = 1;
    params.trackingMax = 0;
    params.spareTracking = 0;
  }
  // The spare tracking is no value of the panel's own: it shows none and the fitting uses none, and
  // earlier builds kept it at 0 whatever range the user set (-100 to -20 held it so). It is carried
  // within minimum and maximum, as an assignment's is, never a reason to refuse the record.
  if (params.trackingMin <= params.trackingMax)
    params.spareTracking = std::clamp(params.spareTracking, params.trackingMin, params.trackingMax);
  if (!std::isfinite(params.ratioStart) || params.ratioStart <= 0) {
    NoteRefusedPresetNumber("行方向比率の開始値");
    params.ratioStart = 1.0;
  }
}
