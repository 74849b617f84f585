/*
 * Writes and reads a Code 39 block as a preset record through the shared key tables, visiting the
 * keys in kCode39PresetKeyOrder.
 */
#include "symbologies/linear/code39/code39_presets.h"

#include <algorithm>
#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code39/code39_keys.h"
#include "symbologies/linear/code39/code39_params_ops.h"

void WriteCode39Preset(std::string& text, const ParamsHeader& block) {
  WriteRecordPreset<Code39Params>(text, reinterpret_cast<const Code39Params&>(block), kCode39Keys,
                                  kCode39PresetKeyOrder);
}

void ReadCode39Preset(std::string_view record, Code39Params& p, std::int16_t n) {
  for (std::string_view key : kCode39PresetKeyOrder) {
    const Code39Key& k = *FindCode39Key(key);
    if (!ReadRecordKeyPreset(record, k, p) && k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
  }
  // The initial-settings reset runs before the colours are read and the values are clamped, so the
  // reset opacity and font size are clamped as well.
  if (n == kDefaultSettingIndex) ResetCode39InitialSettings(p);
  ReadColorPreset(record, p.colors);
  // Clamping comes last, so a record saved at any scale still leaves the block within the panel's
  // limits.
  ClampCode39Params(p);
}
