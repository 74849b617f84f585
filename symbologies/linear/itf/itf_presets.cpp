#include "symbologies/linear/itf/itf_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_keys.h"
#include "symbologies/linear/itf/itf_params_ops.h"

namespace {

PresetValueType PresetTypeOf(ItfKeyValue v) {
  switch (v) {
    case ItfKeyValue::kFlag: return PresetValueType::kFlag;
    case ItfKeyValue::kShort: return PresetValueType::kShort;
    case ItfKeyValue::kLong: return PresetValueType::kLong;
    case ItfKeyValue::kReal: return PresetValueType::kDouble;
    case ItfKeyValue::kText: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const ItfFieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

}  // namespace

void WriteItfPreset(std::string& text, const ParamsHeader& block) {
  ItfParams p = reinterpret_cast<const ItfParams&>(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kItfPresetKeyOrder) {
    const ItfKey& k = *FindItfKey(key);
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
  }
  WriteColorPreset(text, p.colors);
}

void ReadItfPreset(std::string_view record, ItfParams& p, std::int16_t n) {
  const bool initial = n == kDefaultSettingIndex;
  for (std::string_view key : kItfPresetKeyOrder) {
    const ItfKey& k = *FindItfKey(key);
    const ItfFieldRef field = k.field(p);
    // The initial settings keep the mode the panel is in.
    if (initial && field == ItfFieldRef(&p.gs1Standard)) continue;
    if (k.value == ItfKeyValue::kText) {
      // Read aside: data longer than the encoder takes leaves the block's data as it is.
      std::uint8_t text[256] = {};
      if (!ReadPresetValue(record, k.key, PresetValueType::kPascal, text)) continue;
      if (field == ItfFieldRef(&p.data[0]) && text[0] > kItfMaxDataBytes) continue;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      continue;
    }
    if (ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(field))) continue;
    if (k.missing == ItfKeyMissing::kDefault) ApplyItfMissingDefault(k, p);
  }
  if (initial) ResetItfInitialSettings(p);
  ReadColorPreset(record, p.colors);
  ClampItfParams(p);
}

void ReadItfPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadItfPreset(record, ItfBlock(block), n);
}
