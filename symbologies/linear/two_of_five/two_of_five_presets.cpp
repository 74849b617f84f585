/*
 * Writes and reads the family's preset records through the key tables, where the gap flag selects
 * the table and key order. Reading goes key by key in record order, then the initial-settings
 * reset, the colour lines and finally the clamp, so the clamp sees every value read.
 */
#include "symbologies/linear/two_of_five/two_of_five_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/two_of_five/two_of_five.h"
#include "symbologies/linear/two_of_five/two_of_five_keys.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"

void WriteTofPreset(bool gap, std::string& text, const ParamsHeader& block) {
  WriteRecordPreset<TofParams>(text, TofBlock(block), TofKeys(gap), TofPresetKeyOrder(gap));
}

void ReadTofPreset(BarcodeType type, std::string_view record, TofParams& p, std::int16_t n) {
  const bool gap = TofSymbologyOf(type).gap;
  for (std::string_view key : TofPresetKeyOrder(gap)) {
    // Each name in TofPresetKeyOrder(gap) is expected to be found in TofKeys(gap), since the
    // result is dereferenced directly.
    const TofKey& k = *FindTofKey(gap, key);
    const RecordField field = k.field(p);
    if (k.value == RecordValue::kPascal) {
      // Read aside: data longer than the encoder takes leaves the block's data as it is.
      std::uint8_t text[256] = {};
      if (!ReadPresetValue(record, k.key, PresetValueType::kPascal, text)) continue;
      // Only the partly-restorable data key is length-checked. Longer text is skipped, so the
      // block keeps its previous data.
      if (k.missing == RecordMissing::kPartly && text[0] > kTwoOf5MaxDataBytes) continue;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      continue;
    }
    if (ReadRecordKeyPreset(record, k, p)) continue;
    // A key the record lacks keeps the block's value, unless the key carries a default for records
    // written before it existed.
    if (k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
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
