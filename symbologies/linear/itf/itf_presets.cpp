/*
 * Writes and reads the ITF block's preset record. Writing hands the block, the key table and the
 * record's key order to the shared record writer. Reading walks the same key order: the data go
 * through a 256-byte buffer, and every other key is filled by the shared key reader or by its
 * missing-key default. For the initial-settings index it then resets what those settings always
 * set, and it ends with the colour lines and the clamp.
 */
#include "symbologies/linear/itf/itf_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_keys.h"
#include "symbologies/linear/itf/itf_params_ops.h"

void WriteItfPreset(std::string& text, const ParamsHeader& block) {
  // The cast relies on the header being the start of an ItfParams block, as the table's blockSize
  // makes it.
  WriteRecordPreset<ItfParams>(text, reinterpret_cast<const ItfParams&>(block), kItfKeys, kItfPresetKeyOrder);
}

void ReadItfPreset(std::string_view record, ItfParams& p, std::int16_t n) {
  const bool initial = n == kDefaultSettingIndex;
  for (std::string_view key : kItfPresetKeyOrder) {
    const ItfKey& k = *FindItfKey(key);
    const RecordField field = k.field(p);
    // The initial settings keep the mode the panel is in.
    if (initial && field == RecordField(&p.gs1Standard)) continue;
    if (k.value == RecordValue::kPascal) {
      // Read aside: data longer than the encoder takes leaves the block's data as it is.
      std::uint8_t text[256] = {};
      if (!ReadPresetValue(record, k.key, PresetValueType::kPascal, text)) continue;
      // text[0] is the Pascal length byte, so only the data key's length is tested; other Pascal
      // keys are copied whatever their length.
      if (field == RecordField(&p.data[0]) && text[0] > kItfMaxDataBytes) continue;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      continue;
    }
    if (ReadRecordKeyPreset(record, k, p)) continue;
    if (k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
  }
  // After the key loop, so the reset's opacity, bar height, bearer and font override the record's
  // values; the mode it uses is the one the loop skipped.
  if (initial) ResetItfInitialSettings(p);
  ReadColorPreset(record, p.colors);
  ClampItfParams(p);
}

void ReadItfPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadItfPreset(record, ItfBlock(block), n);
}
