#include "symbologies/linear/two_of_five/two_of_five_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/two_of_five/two_of_five.h"
#include "symbologies/linear/two_of_five/two_of_five_keys.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"

namespace {

PresetValueType PresetTypeOf(TofKeyValue v) {
  switch (v) {
    case TofKeyValue::kFlag: return PresetValueType::kFlag;
    case TofKeyValue::kShort: return PresetValueType::kShort;
    case TofKeyValue::kLong: return PresetValueType::kLong;
    case TofKeyValue::kReal: return PresetValueType::kDouble;
    case TofKeyValue::kText: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const TofFieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

}  // namespace

void WriteTofPreset(bool gap, std::string& text, const ParamsHeader& block) {
  TofParams p = TofBlock(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : TofPresetKeyOrder(gap)) {
    const TofKey& k = *FindTofKey(gap, key);
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
  }
  WriteColorPreset(text, p.colors);
}

void ReadTofPreset(BarcodeType type, std::string_view record, TofParams& p, std::int16_t n) {
  const bool gap = TofSymbologyOf(type).gap;
  for (std::string_view key : TofPresetKeyOrder(gap)) {
    const TofKey& k = *FindTofKey(gap, key);
    const TofFieldRef field = k.field(p);
    if (k.value == TofKeyValue::kText) {
      // Read aside: data longer than the encoder takes leaves the block's data as it is.
      std::uint8_t text[256] = {};
      if (!ReadPresetValue(record, k.key, PresetValueType::kPascal, text)) continue;
      if (k.missing == TofKeyMissing::kPartly && text[0] > kTwoOf5MaxDataBytes) continue;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      continue;
    }
    if (ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(field))) continue;
    if (k.missing == TofKeyMissing::kDefault) ApplyTofMissingDefault(k, p);
  }
  if (n == kDefaultSettingIndex) ResetTofInitialSettings(type, p);
  ReadColorPreset(record, p.colors);
  ClampTofParams(type, p);
}

void WriteTwoOf5Preset(std::string& text, const ParamsHeader& block) { WriteTofPreset(false, text, block); }
void WriteCodeTofPreset(std::string& text, const ParamsHeader& block) { WriteTofPreset(true, text, block); }
void ReadTwoOf5Preset(std::string_view record, TofParams& p, std::int16_t n) {
  ReadTofPreset(BarcodeType::kInterleaved2of5, record, p, n);
}
void ReadTwoOf5PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadTwoOf5Preset(record, TofBlock(block), n);
}

void ReadCodeTofPreset(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadTofPreset(TofTypeOfBlock(block, BarcodeType::kCode2of5), record, TofBlock(block), n);
}

void ReadMsiPlssyPreset(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadTofPreset(BarcodeType::kMsi, record, TofBlock(block), n);
}
