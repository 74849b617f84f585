#include "symbologies/linear/code39/code39_presets.h"

#include <algorithm>
#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code39/code39_keys.h"
#include "symbologies/linear/code39/code39_params_ops.h"

namespace {

PresetValueType PresetTypeOf(Code39KeyValue v) {
  switch (v) {
    case Code39KeyValue::kFlag: return PresetValueType::kFlag;
    case Code39KeyValue::kShort: return PresetValueType::kShort;
    case Code39KeyValue::kLong: return PresetValueType::kLong;
    case Code39KeyValue::kReal: return PresetValueType::kDouble;
    case Code39KeyValue::kCText: return PresetValueType::kText;
    case Code39KeyValue::kPascal: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const Code39FieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

// Keys that take a default when a record lacks them (they were added later).
bool DefaultsWhenMissing(std::string_view key) {
  constexpr std::string_view kKeys[] = {"R0", "T0", "g", "h", "A2", "A3", "A4"};
  return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

}  // namespace

void WriteCode39Preset(std::string& text, const ParamsHeader& block) {
  Code39Params p = reinterpret_cast<const Code39Params&>(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kCode39PresetKeyOrder) {
    const Code39Key& k = *FindCode39Key(key);
    if (k.value == Code39KeyValue::kCText) {
      // The excluded characters as they are; a line break would end the line early, so none is kept.
      text += k.key;
      text += '\t';
      for (char c : p.excludedText())
        if (c != '\r' && c != '\n') text += c;
      text += "\r\n";
      continue;
    }
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
  }
  WriteColorPreset(text, p.colors);
}

void ReadCode39Preset(std::string_view record, Code39Params& p, std::int16_t n) {
  for (std::string_view key : kCode39PresetKeyOrder) {
    const Code39Key& k = *FindCode39Key(key);
    const Code39FieldRef field = k.field(p);
    const std::size_t capacity = k.value == Code39KeyValue::kCText ? sizeof p.excludedChars : 0;
    if (ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(field), capacity)) continue;
    if (!DefaultsWhenMissing(key)) continue;
    if (key == "R0")
      p.opacity = 0;
    else if (key == "T0")
      p.textStyle.styleKind = -1;
    else
      *std::get<std::int32_t*>(field) = 0;
  }
  if (n == kDefaultSettingIndex) ResetCode39InitialSettings(p);
  ReadColorPreset(record, p.colors);
  ClampCode39Params(p);
}
