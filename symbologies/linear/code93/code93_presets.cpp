#include "symbologies/linear/code93/code93_presets.h"

#include <cstring>
#include <string>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code93/code93_keys.h"
#include "symbologies/linear/code93/code93_params_ops.h"

namespace {

PresetValueType PresetTypeOf(Code93KeyValue v) {
  switch (v) {
    case Code93KeyValue::kFlag: return PresetValueType::kFlag;
    case Code93KeyValue::kShort: return PresetValueType::kShort;
    case Code93KeyValue::kLong: return PresetValueType::kLong;
    case Code93KeyValue::kReal: return PresetValueType::kDouble;
    case Code93KeyValue::kPlain: return PresetValueType::kText;
    case Code93KeyValue::kPascal: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const Code93FieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

}  // namespace

void WriteCode93Preset(std::string& text, const ParamsHeader& block) {
  Code93Params p = Code93Block(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kCode93PresetKeyOrder) {
    const Code93Key& k = *FindCode93Key(key);
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
  }
  WriteColorPreset(text, p.colors);
}

void ReadCode93Preset(std::string_view record, Code93Params& p, std::int16_t n) {
  for (std::string_view key : kCode93PresetKeyOrder) {
    const Code93Key& k = *FindCode93Key(key);
    if (!ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(k.field(p)), sizeof p.excludedChars) &&
        k.missing == Code93KeyMissing::kDefault && k.value != Code93KeyValue::kPlain)
      ApplyCode93MissingDefault(k, p);
  }
  if (n == kDefaultSettingIndex) ResetCode93InitialSettings(p);
  ReadColorPreset(record, p.colors);
  ClampCode93Params(p);
}
