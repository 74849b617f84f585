#include "symbologies/matrix/qr/qr_presets.h"

#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/qr/qr_keys.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr/qr_prepare.h"

namespace {

std::string_view QrPresetFieldText(const char* text, std::size_t capacity) { return {text, strnlen(text, capacity)}; }

// Keys whose missing line keeps the field in a preset, though a missing tag takes a default.
constexpr bool QrPresetKeeps(std::string_view key) { return key == "S" || key == "a"; }

void WriteQrPresetLine(std::string& text, std::string_view key, QrParams& p) {
  if (key == kQrOlderModeKey) {
    const std::int16_t older = QrOlderModeCode(p.effectiveMode, p.modeChoice);
    return WritePresetValue(text, key, PresetValueType::kShort, &older);
  }
  if (key == kQrModeKey) return WritePresetValue(text, key, PresetValueType::kShort, &p.modeChoice);
  if (key == kQrModuleMmKey) {
    const double mm = QrModuleMm(p.moduleSize);
    return WritePresetValue(text, key, PresetValueType::kDouble, &mm);
  }
  if (key == kQrModulePtKey) return WritePresetValue(text, key, PresetValueType::kDouble, &p.moduleSize);
  if (key == kQrLineBreakKey) return WritePresetValue(text, key, PresetValueType::kFlag, &p.lineBreakPerAi);
  if (key == kQrExcludedKey) {
    // AppendPresetText drops CR and LF: they would end the line.
    const std::string excluded(QrPresetFieldText(p.excluded, sizeof p.excluded));
    return WritePresetValue(text, key, PresetValueType::kText, excluded.c_str());
  }
  if (key == kQrDataKey) {
    if (QrKeepsFormatData(p.dataFormatKind)) {
      std::vector<char> format(sizeof p.formatData, '\0');
      std::memcpy(format.data(), p.formatData, strnlen(p.formatData, sizeof p.formatData));
      ConvertTextEncoding(format, true, kEncodingShiftJis);
      return WritePresetValue(text, kQrFormatDataKey, PresetValueType::kText, format.data());
    }
    // Control bytes as mnemonics: the text checks to the same symbol and stays on its line.
    const std::string data = QrMnemonicText(QrPresetFieldText(p.enteredData, sizeof p.enteredData), p.lineEndCode, 0,
                                            nullptr);
    return WritePresetValue(text, key, PresetValueType::kText, data.c_str());
  }
  const QrKey& k = QrKeyOf(key);
  WriteRecordPresetValue(text, k.key, k.value, k.field(p));
}

void StoreQrPresetText(char* field, std::size_t capacity, std::string_view text) {
  std::memset(field, 0, capacity);
  CopyUtf8Bounded(std::span<char>(field, capacity), text);
}

}  // namespace

void WriteQrPreset(std::string& text, const ParamsHeader& block) {
  const auto p = std::make_unique<QrParams>(QrBlock(block));  // the key table hands out writable fields
  StartRecordPreset(text, p->header.presetName, sizeof p->header.presetName);
  for (std::string_view key : kQrPresetOrder) WriteQrPresetLine(text, key, *p);
  WriteColorPreset(text, p->colorSettings);
}

void ReadQrPreset(std::string_view record, QrParams& p, std::int16_t n) {
  const bool initial = n == kDefaultSettingIndex;
  for (const QrKey& k : kQrKeys) {
    if (initial && k.key == "U") continue;  // the initial settings keep the panel's GS1 flag
    if (ReadRecordKeyPreset(record, k, p)) continue;
    if (k.missing == RecordMissing::kDefault && !QrPresetKeeps(k.key)) ApplyRecordMissingDefault(k, p);
  }
  HoldReadCode(p.dataFormatKind, 0, 0, kQrLastDataFormatKind);
  if (!ReadPresetValue(record, kQrModeKey, PresetValueType::kShort, &p.modeChoice)) {
    std::int16_t older = 0;
    if (ReadPresetValue(record, kQrOlderModeKey, PresetValueType::kShort, &older))
      p.modeChoice = QrModeChoiceOfOlderCode(older);
  }
  if (!ReadPresetValue(record, kQrModulePtKey, PresetValueType::kDouble, &p.moduleSize)) {
    double mm = 0;
    p.moduleSize = ReadPresetValue(record, kQrModuleMmKey, PresetValueType::kDouble, &mm) ? QrModulePoints(mm)
                                                                                         : kQrDefaultModulePt;
  }
  if (!ReadPresetValue(record, kQrLineBreakKey, PresetValueType::kFlag, &p.lineBreakPerAi)) p.lineBreakPerAi = 0;
  std::string_view value;
  StoreQrPresetText(p.excluded, sizeof p.excluded,
                    FindPresetValue(record, kQrExcludedKey, &value) ? value : std::string_view{});
  StoreQrPresetText(p.formatData, sizeof p.formatData,
                    FindPresetValue(record, kQrFormatDataKey, &value) ? value : std::string_view{});
  if ((p.dataFormatKind == 0 || p.dataFormatKind == kQrLastDataFormatKind) &&
      FindPresetValue(record, kQrDataKey, &value)) {
    StoreQrPresetText(p.data, sizeof p.data, value);
    StoreQrPresetText(p.enteredData, sizeof p.enteredData, value);
  }
  ReadColorPreset(record, p.colorSettings);
  if (initial) {
    p.modeChoice = -2;
    p.opacity = 0;
    p.excluded[0] = '\0';
    p.textPlacement = 9;
    p.tracking = 0;
    p.horizontalScale = 100;
    p.textOffsetX = 0;
    p.textOffsetY = 0;
    p.textShown = 1;
    p.textStyle.fontName[0] = 0;
    ResolveLabelFont(p.textStyle, kQrTextHeightMm);
    p.moduleSize = kQrDefaultModulePt;
    p.moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);
    p.logoGuide = 0;
    StoreQrSampleData(p);
    p.lineBreakPerAi = p.gs1 == 1 ? 1 : 0;
  }
  ClampQrParams(p);
}

void ReadQrPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadQrPreset(record, QrBlock(block), n);
}
