/*
 * Writes a Data Matrix block as a preset record and reads a record back into a block. Writing
 * walks kDataMatrixPresetOrder: it writes the data, the excluded characters and the module size in
 * millimetres itself, every other key through the key table, and then the colours. Reading takes
 * the keys in a fixed order. When n is the default setting index, it puts factory values in place
 * of several fields. It always ends with ClampDataMatrixParams, so whatever the record held is
 * within the panel's limits.
 */
#include "symbologies/matrix/datamatrix/datamatrix_presets.h"

#include <memory>

#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/matrix/datamatrix/datamatrix_keys.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"

void WriteDataMatrixPreset(std::string& text, const ParamsHeader& block) {
  // The key table hands out writable fields: a copy, on the heap for its size.
  const auto copy = std::make_unique<DataMatrixParams>(DataMatrixBlock(block));
  DataMatrixParams& p = *copy;
  StartRecordPreset(text, p.head.header.presetName, sizeof p.head.header.presetName);
  for (std::string_view key : kDataMatrixPresetOrder) {
    if (key == "F") {
      const std::string data = DataMatrixPresetDataText(p.dataText());
      WritePresetValue(text, key, PresetValueType::kText, data.c_str());
    } else if (key == "H") {
      WritePresetValue(text, key, PresetValueType::kText, p.excludedChars);
    } else if (key == "L") {
      // Key "L" holds millimetres. For example, 1 pt gives 25.4 / 72 ≈ 0.3528 mm.
      const double mm = p.moduleSize * 25.4 / 72;
      WritePresetValue(text, key, PresetValueType::kDouble, &mm);
    } else {
      const DataMatrixKey& k = *FindRecordKey<DataMatrixParams>(kDataMatrixKeys, key);
      WriteRecordPresetValue(text, k.key, k.value, k.field(p));
    }
  }
  WriteColorPreset(text, p.head.colorSettings);
}

void ReadDataMatrixPreset(std::string_view record, DataMatrixParams& p, std::int16_t n) {
  // The default setting takes factory values for opacity, placement, font, module size and shape,
  // excluded characters and data.
  const bool initial = n == kDefaultSettingIndex;
  const auto read = [&](std::string_view key) {
    const DataMatrixKey& k = *FindRecordKey<DataMatrixParams>(kDataMatrixKeys, key);
    // A key absent from the record takes its default only where the key says
    // RecordMissing::kDefault; otherwise the field keeps its value.
    if (!ReadRecordKeyPreset(record, k, p) && k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
  };
  for (std::string_view key : {"B", "C", "D", "E"}) read(key);
  std::string text;
  // Data the field cannot hold whole refuse the record.
  if (FindPresetValue(record, "F", &text) && PresetTextFits(text, kDataMatrixDataBytes - 2) &&
      !StoreDataMatrixData(p, text))
    NotePresetValueFault();
  read("G");
  if (initial) {
    StoreDataMatrixExcluded(p, {});
  } else if (FindPresetValue(record, "H", &text)) {
    // The list never holds a line break (the panel leaves them out): one in a record is no list of
    // this panel.
    if (text.find_first_of("\r\n") != std::string::npos) NotePresetValueFault();
    else if (PresetTextFits(text, sizeof p.excludedChars)) StoreDataMatrixExcluded(p, text);
  }
  for (std::string_view key : {"I", "J", "J0", "K", "M", "N", "P", "Q", "Q0", "R", "S", "T", "U", "V", "W"}) read(key);
  // A record without "K" leaves inversion off, whatever the key table would keep.
  if (!FindPresetValue(record, "K", &text)) p.inverted = 0;
  if (initial) {
    p.head.opacity = 0;
    p.textPlacement = 9;
    p.textStyle.fontName[0] = 0;
    ResolveTextFont(p.textStyle, kDataMatrixTextHeightMm);
    p.moduleSize = 1.0;
  } else if (!ReadPresetValue(record, "a", PresetValueType::kDouble, &p.moduleSize)) {
    double mm = 0;
    if (ReadPresetValue(record, "L", PresetValueType::kDouble, &mm)) p.moduleSize = mm * 72 / 25.4;
  }
  if (!ReadPresetValue(record, "b", PresetValueType::kFlag, &p.gs1LineBreak))
    p.gs1LineBreak = p.gs1Mode && initial ? 1 : 0;
  for (std::string_view key : {"c", "d", "A3", "A4"}) read(key);
  if (initial) {
    p.moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);
    // The sample data follow the block's GS1 mode, so the initial data suit it.
    StoreDataMatrixData(p, p.gs1Mode ? kDataMatrixGs1SampleData : kDataMatrixSampleData);
    p.gs1LineBreak = p.gs1Mode ? 1 : 0;
  } else {
    read("A");
  }
  ReadColorPreset(record, p.head.colorSettings);
  // Clamping comes last, so values from the record, from defaults and from the factory all end
  // within the limits.
  ClampDataMatrixParams(p);
}

void ReadDataMatrixPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadDataMatrixPreset(record, DataMatrixBlock(block), n);
}
