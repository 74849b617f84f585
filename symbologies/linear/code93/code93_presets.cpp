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

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// A value line ends at CR or LF, so a text holding one would end its line early and make the rest
// a line of its own (another key's value). The encoding drops line breaks from the data anyway, so
// the record keeps the texts without them.
void DropLineBreaks(Code93Params& p) {
  std::string data(p.dataText());
  std::erase_if(data, IsLineBreak);
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  std::string excluded(p.excludedText());
  std::erase_if(excluded, IsLineBreak);
  std::memset(p.excludedChars, 0, sizeof p.excludedChars);
  std::memcpy(p.excludedChars, excluded.data(), excluded.size());
}

}  // namespace

void WriteCode93Preset(std::string& text, const ParamsHeader& block) {
  Code93Params p = Code93Block(block);  // the key table hands out writable fields
  DropLineBreaks(p);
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
