#include "symbologies/linear/nw7/nw7_presets.h"

#include <algorithm>
#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/strings.h"
#include "symbologies/linear/nw7/nw7_keys.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"

namespace {

PresetValueType PresetTypeOf(Nw7KeyValue v) {
  switch (v) {
    case Nw7KeyValue::kFlag: return PresetValueType::kFlag;
    case Nw7KeyValue::kShort: return PresetValueType::kShort;
    case Nw7KeyValue::kLong: return PresetValueType::kLong;
    case Nw7KeyValue::kReal: return PresetValueType::kDouble;
    case Nw7KeyValue::kText: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const Nw7FieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

}  // namespace

void WriteNw7Preset(std::string& text, const ParamsHeader& block) {
  Nw7Params p = Nw7Block(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kNw7PresetKeyOrder) {
    const Nw7Key& k = FindNw7Key(key);
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
    if (key == kNw7DataKey) {
      // The excluded characters as they are, one line.
      text += kNw7ExcludedKey;
      text += '\t';
      AppendPresetText(text, p.excludedText());
      text += "\r\n";
    }
  }
  WriteColorPreset(text, p.colors);
}

void ReadNw7Preset(std::string_view record, Nw7Params& p, std::int16_t n) {
  for (std::string_view key : kNw7PresetKeyOrder) {
    const Nw7Key& k = FindNw7Key(key);
    if (!ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(k.field(p))) && k.optional &&
        k.key != "f")
      ApplyNw7MissingDefault(k, p);
    if (key == kNw7DataKey)
      if (std::string_view value; FindPresetValue(record, kNw7ExcludedKey, &value)) {
        std::fill(std::begin(p.excludedChars), std::end(p.excludedChars), '\0');
        CopyUtf8Bounded(p.excludedChars, value);
      }
  }
  if (n == kDefaultSettingIndex) ResetNw7InitialSettings(p);
  ReadColorPreset(record, p.colors);
  ClampNw7Params(p);
}
