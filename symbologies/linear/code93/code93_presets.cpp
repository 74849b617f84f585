/*
 * Writes and reads Code 93 preset records, going through the shared key table in the preset key
 * order.
 */
#include "symbologies/linear/code93/code93_presets.h"

#include <cstring>
#include <string>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code93/code93_keys.h"
#include "symbologies/linear/code93/code93_params_ops.h"

void WriteCode93Preset(std::string& text, const ParamsHeader& block) {
  WriteRecordPreset<Code93Params>(text, Code93Block(block), kCode93Keys, kCode93PresetKeyOrder);
}

void ReadCode93Preset(std::string_view record, Code93Params& p, std::int16_t n) {
  for (std::string_view key : kCode93PresetKeyOrder) {
    const Code93Key& k = *FindCode93Key(key);
    // A missing key takes its default only if its row asks for one and it is not plain text.
    // Otherwise the field keeps its current value.
    if (!ReadRecordKeyPreset(record, k, p) && k.missing == RecordMissing::kDefault && k.value != RecordValue::kPlain)
      ApplyRecordMissingDefault(k, p);
  }
  // This reset runs before the colours are read and before clamping, so the reset values are
  // clamped too.
  if (n == kDefaultSettingIndex) ResetCode93InitialSettings(p);
  ReadColorPreset(record, p.colors);
  ClampCode93Params(p);
}
