/*
 * Writes and reads the Micro QR panel's preset records. Writing goes key by key in
 * kMicroQrPresetOrder, trying the QR-family hand-written lines before the key table, then adds the
 * colour lines; it works on a heap copy because the key table hands out writable fields. Reading
 * applies the key table, then mode and module size, the data line when it fits, and the colours,
 * overrides a few values for the initial settings and clamps everything last.
 */
#include "symbologies/matrix/micro_qr/micro_qr_presets.h"

#include <cstring>
#include <memory>

#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/strings.h"
#include "symbologies/matrix/module_shape.h"
#include "symbologies/matrix/micro_qr/micro_qr_keys.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/qr_family/qr_family_records.h"
#include "symbologies/matrix/qr_family/qr_family_keys.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"

namespace {

void WriteMicroQrPresetLine(std::string& text, std::string_view key, MicroQrParams& p) {
  // A key the hand-written fields cover is finished here; every other key is written from the key
  // table.
  if (qr_family::WriteHandPresetLine(text, key, MicroQrHandFields(p))) return;
  const MicroQrKey& k = MicroQrKeyOf(key);
  WriteRecordPresetValue(text, k.key, k.value, k.field(p));
}

void WriteMicroQrPresetLines(std::string& text, MicroQrParams& p) {
  StartRecordPreset(text, p.header.presetName, sizeof p.header.presetName);
  for (std::string_view key : kMicroQrPresetOrder) WriteMicroQrPresetLine(text, key, p);
  WriteColorPreset(text, p.colorSettings);
}

}  // namespace

void WriteMicroQrPreset(std::string& text, const ParamsHeader& block) {
  const auto p = std::make_unique<MicroQrParams>(MicroQrBlock(block));  // the key table hands out writable fields
  WriteMicroQrPresetLines(text, *p);
}

void ReadMicroQrPreset(std::string_view record, MicroQrParams& p, std::int16_t n) {
  for (const MicroQrKey& k : kMicroQrKeys) {
    // A key found moves on; a missing key with a default gets it, and other missing keys leave
    // their field as it was.
    if (ReadRecordKeyPreset(record, k, p)) continue;
    if (k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
  }
  // Read after the table pass, so mode and module size here win over the table's values.
  qr_family::ReadPresetModeAndSize(record, p.mode, p.moduleSize, kMicroQrDefaultModulePt);
  // The data line is outside input: one longer than the working data is not taken (the record is
  // refused whole).
  std::string value;
  if (FindPresetValue(record, kQrDataKey, &value)) {
    // A value that does not fit leaves the earlier data untouched.
    if (PresetTextFits(value, sizeof p.data)) StoreMicroQrData(p, value);
  }
  ReadColorPreset(record, p.colorSettings);
  if (n == kDefaultSettingIndex) {
    p.mode = -2;
    p.opacity = 0;
    p.textPlacement = 9;
    p.textShown = 1;
    // The record's font name is dropped before the label font is resolved.
    p.textStyle.fontName[0] = 0;
    ResolveLabelFont(p.textStyle, kMicroQrTextHeightMm);
    p.moduleSize = kMicroQrDefaultModulePt;
    p.moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);
  }
  // Clamping comes last, so the initial-setting overrides pass through it as well.
  ClampMicroQrParams(p);
}

void ReadMicroQrPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadMicroQrPreset(record, MicroQrBlock(block), n);
}
