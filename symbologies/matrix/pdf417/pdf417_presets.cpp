/*
 * Writes and reads the PDF417 preset record. Writing works on a copy of the block. It emits the
 * name line, then each key in kPdf417PresetKeyOrder, handling the data "E" and the excluded
 * characters "F" by hand, then the colours. Reading applies every table key, then "E" and "F", the
 * opacity rule for the initial settings and the colours. It finishes with ClampPdf417Params, so
 * the record's values never reach the block unchecked.
 */
#include "symbologies/matrix/pdf417/pdf417_presets.h"

#include <span>

#include "barcode/color_settings.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/matrix/pdf417/pdf417_keys.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"

void WritePdf417Preset(std::string& text, const ParamsHeader& block) {
  // The copy means the caller's const block is never changed through the table's writable field
  // pointers.
  Pdf417Params p = Pdf417Block(block);  // the key table hands out writable fields
  StartRecordPreset(text, p.header.presetName, sizeof p.header.presetName);
  for (std::string_view key : kPdf417PresetKeyOrder) {
    if (key == kPdf417DataKey) {
      // Control bytes become mnemonics here, so the value stays on one line.
      const std::string line = Pdf417DataLine(Pdf417DataText(p));
      WritePresetValue(text, key, PresetValueType::kText, line.c_str());
    } else if (key == kPdf417ExcludedKey) {
      // The view is copied into a std::string to get the zero-terminated text WritePresetValue
      // takes.
      const std::string excluded(Pdf417ExcludedText(p));
      WritePresetValue(text, key, PresetValueType::kText, excluded.c_str());
    } else {
      // The pointer is dereferenced without a check, so every key of the order other than "E" and
      // "F" must be in kPdf417Keys.
      const Pdf417Key& k = *FindPdf417Key(key);
      WriteRecordPresetValue(text, k.key, k.value, k.field(p));
    }
  }
  WriteColorPreset(text, p.colorSettings);
}

void ReadPdf417Preset(std::string_view record, Pdf417Params& p, std::int16_t n) {
  for (const Pdf417Key& k : kPdf417Keys)
    if (!ReadRecordKeyPreset(record, k, p) && k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
  std::string value;
  // A data text longer than the field is no data of this panel: the record is refused whole.
  if (FindPresetValue(record, kPdf417DataKey, &value)) {
    // A value that does not fit 8,193 bytes with its end is skipped whole, and the block keeps its
    // old data.
    if (PresetTextFits(value, kPdf417DataBytes)) StorePdf417Data(p, value);
  }
  if (FindPresetValue(record, kPdf417ExcludedKey, &value)) {
    // The store then cuts the value to 31 bytes at a character boundary.
    if (PresetTextFits(value, kPdf417PanelExcludedBytes + 1)) StorePdf417Excluded(p, value);
  }
  if (n == kDefaultSettingIndex) p.opacity = 0;
  ReadColorPreset(record, p.colorSettings);
  // The clamp comes last, so the texts and colours read above are also brought within their fields
  // and ranges.
  ClampPdf417Params(p);
}

void ReadPdf417PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadPdf417Preset(record, Pdf417Block(block), n);
}

void SetPdf417FactoryValuesOf(ParamsHeader& block) { SetPdf417FactoryValues(Pdf417Block(block)); }
