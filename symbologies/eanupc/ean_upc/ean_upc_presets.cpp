/*
 * Writes and reads one panel's preset record by walking the shared key table in preset order, so
 * both directions agree on keys and types: each row's value type picks the record's value type and
 * its accessor supplies the address. Reading then applies the panel's initial-settings resets
 * where asked, the colour lines, and the clamp.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_keys.h"

namespace {

PresetValueType PresetTypeOf(EanKeyValue v) {
  switch (v) {
    case EanKeyValue::kFlag: return PresetValueType::kFlag;
    case EanKeyValue::kShort: return PresetValueType::kShort;
    case EanKeyValue::kLong: return PresetValueType::kLong;
    case EanKeyValue::kReal: return PresetValueType::kDouble;
    case EanKeyValue::kText: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const EanFieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

}  // namespace

void WriteEanUpcPreset(std::string& text, const ParamsHeader& block) {
  EanUpcParams p = EanUpcBlock(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kEanUpcPresetKeyOrder) {
    const EanUpcKey& k = *FindEanUpcKey(key);
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
  }
  WriteColorPreset(text, p.colorSettings);
}

void ReadEanUpcPreset(std::string_view record, EanUpcParams& p, std::int16_t n, EanUpcSymbology s) {
  for (std::string_view key : kEanUpcPresetKeyOrder) {
    const EanUpcKey& k = *FindEanUpcKey(key);
    const EanFieldRef field = k.field(p);
    if (k.value == EanKeyValue::kText) {
      // Read aside: data too long for its check digit leaves the block's data as it is.
      std::uint8_t text[256] = {};
      if (!ReadPresetValue(record, k.key, PresetValueType::kPascal, text)) continue;
      // Comparing the variant with data's address tells data from add-on; only data is refused
      // when its length byte exceeds kEanMaxDataBytes, and an absent text key leaves its field
      // unchanged.
      if (field == EanFieldRef(&p.data[0]) && text[0] > kEanMaxDataBytes) continue;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      continue;
    }
    // A missing kRequired key, or a kOlderKey key whose older key is also missing, keeps the
    // block's current value.
    if (ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(field))) continue;
    if (k.missing == EanKeyMissing::kDefault) {
      ApplyMissingDefault(k, p);
    } else if (k.missing == EanKeyMissing::kOlderKey) {
      double older = 0;
      if (ReadPresetValue(record, k.olderKey, PresetValueType::kDouble, &older)) ApplyOlderKeyValue(k, p, older);
    }
  }
  // The resets run before the colour lines and the clamp, so the clamp also covers the reset
  // values.
  if (n == kDefaultSettingIndex) ResetEanUpcInitialSettings(p, s);
  ReadColorPreset(record, p.colorSettings);
  ClampEanUpcParams(p, s);
}
