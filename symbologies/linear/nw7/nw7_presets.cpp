/*
 * Writes and reads NW-7 preset records by walking kNw7PresetKeyOrder. The excluded characters are
 * written as a text value right after the data key "b", and the colours come last.
 */
#include "symbologies/linear/nw7/nw7_presets.h"

#include <algorithm>
#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/strings.h"
#include "symbologies/linear/nw7/nw7_keys.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"

void WriteNw7Preset(std::string& text, const ParamsHeader& block) {
  // The block is copied because the key table's field accessors return writable references;
  // writing a preset leaves the caller's block unchanged.
  Nw7Params p = Nw7Block(block);  // the key table hands out writable fields
  StartRecordPreset(text, p.header.presetName, sizeof p.header.presetName);
  for (std::string_view key : kNw7PresetKeyOrder) {
    const Nw7Key& k = FindNw7Key(key);
    WriteRecordPresetValue(text, k.key, k.value, k.field(p));
    if (key == kNw7DataKey) {
      // The excluded characters as they are, one line.
      const std::string excluded(p.excludedText());
      WritePresetValue(text, kNw7ExcludedKey, PresetValueType::kText, excluded.c_str());
    }
  }
  WriteColorPreset(text, p.colors);
}

void ReadNw7Preset(std::string_view record, Nw7Params& p, std::int16_t n) {
  for (std::string_view key : kNw7PresetKeyOrder) {
    const Nw7Key& k = FindNw7Key(key);
    // "f" is left out of the default rule, so a record without it keeps the current wideRatio
    // instead of taking 2.5.
    if (!ReadRecordKeyPreset(record, k, p) && k.missing == RecordMissing::kDefault && k.key != "f")
      ApplyRecordMissingDefault(k, p);
    if (key == kNw7DataKey)
      if (std::string value;
          FindPresetValue(record, kNw7ExcludedKey, &value) && PresetTextFits(value, sizeof p.excludedChars)) {
        // The excluded characters are replaced only when the value fits, and the array is cleared
        // first so no old bytes remain after a shorter text.
        std::fill(std::begin(p.excludedChars), std::end(p.excludedChars), '\0');
        CopyUtf8Bounded(p.excludedChars, value);
      }
  }
  // The initial-settings reset runs after all keys are read, so the opacity and font from the
  // record are overridden.
  if (n == kDefaultSettingIndex) ResetNw7InitialSettings(p);
  ReadColorPreset(record, p.colors);
  // The clamp runs last, so every value that came from the record is held to the panel's limits.
  ClampNw7Params(p);
}
