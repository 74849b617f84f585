/*
 * Writes and reads the magazine block's preset records through the shared key table. For each key
 * in kMagzPresetKeyOrder, the row is looked up in kMagzKeys. It supplies the field's address and a
 * value type, which is mapped to the preset format's type. The four label texts follow key "d"
 * under their Shift_JIS keys, and the colours come last. Reading follows the same order, then the
 * initial-settings reset, the colours and finally ClampMagzParams.
 */
#include "symbologies/eanupc/magazine/magazine_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/eanupc/magazine/magazine_keys.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"

namespace {

PresetValueType PresetTypeOf(MagzKeyValue v) {
  switch (v) {
    case MagzKeyValue::kFlag: return PresetValueType::kFlag;
    case MagzKeyValue::kShort: return PresetValueType::kShort;
    case MagzKeyValue::kLong: return PresetValueType::kLong;
    case MagzKeyValue::kReal: return PresetValueType::kDouble;
    case MagzKeyValue::kText: break;
  }
  // Text keys map to the length-prefixed type, which suits the data and add-on fields.
  return PresetValueType::kPascal;
}

void* Address(const MagzFieldRef& field) {
  // Every alternative of the variant is a pointer, so this always gives the untyped field address
  // that the preset calls take.
  return std::visit([](auto* f) -> void* { return f; }, field);
}

}  // namespace

void WriteMagzPreset(std::string& text, const ParamsHeader& block) {
  MagzParams p = MagzBlock(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kMagzPresetKeyOrder) {
    // Every key in the order list is expected to be in kMagzKeys.
    const MagzKey& k = *FindMagzKey(key);
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
    if (key == "d")
      for (const MagzLabelKey& l : kMagzLabelKeys) {
        // The label texts as they are, one line each.
        const std::string label(l.field(p), strnlen(l.field(p), l.bytes));
        WritePresetValue(text, l.sjisKey, PresetValueType::kText, label.c_str());
      }
  }
  WriteColorPreset(text, p.colorSettings);
}

void ReadMagzPreset(std::string_view record, MagzParams& p, std::int16_t n) {
  for (std::string_view key : kMagzPresetKeyOrder) {
    const MagzKey& k = *FindMagzKey(key);
    // When a value is missing, only kDefault fields change; any other field keeps what it held.
    if (!ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(k.field(p))) &&
        k.missing == MagzKeyMissing::kDefault)
      ApplyMagzMissingDefault(k, p);
    if (key == "d")
      for (const MagzLabelKey& l : kMagzLabelKeys) {
        std::string value;
        // A label that is missing or too long for its field keeps its previous text.
        if (FindPresetValue(record, l.sjisKey, &value) && PresetTextFits(value, l.bytes))
          SetMagzTextField(l.field(p), l.bytes, value);
      }
  }
  // The reset comes after the record so that it wins. Clamping comes last, so the reset values and
  // colours are bounded too.
  if (n == kDefaultSettingIndex) ResetMagzInitialSettings(p);
  ReadColorPreset(record, p.colorSettings);
  ClampMagzParams(p);
}
