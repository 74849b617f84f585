/*
 * Writes and reads the QR Code panel's preset records. Writing works on a heap copy of the block,
 * because the key table hands out writable fields. It emits the name line, then one line per key
 * in kQrPresetOrder, then the colour lines. Reading walks kQrKeys and fills in defaults for
 * missing keys. It then reads the hand-written keys, the format data and, for two data format
 * kinds, the data. For the initial settings it applies the panel's forced values, and it clamps
 * everything last.
 */
#include "symbologies/matrix/qr/qr_presets.h"

#include <cstring>
#include <memory>
#include <vector>

#include "barcode/barcode_limits.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/qr_family/qr_family_records.h"
#include "symbologies/matrix/qr/qr_keys.h"
#include "symbologies/matrix/qr/qr_params_ops.h"

namespace {

// Keys whose missing line keeps the field in a preset, though a missing tag takes a default.
constexpr bool QrPresetKeeps(std::string_view key) { return key == "S" || key == "a"; }

void WriteQrPresetLine(std::string& text, std::string_view key, QrParams& p) {
  // When the data format kind keeps format data, the "H" line is replaced by a "P" line holding
  // the format data.
  if (key == kQrDataKey && QrKeepsFormatData(p.dataFormatKind)) {
    // A zero-filled buffer the size of the field keeps the copied text terminated, even when
    // formatData fills the field completely.
    std::vector<char> format(sizeof p.formatData, '\0');
    std::memcpy(format.data(), p.formatData, strnlen(p.formatData, sizeof p.formatData));
    ConvertTextEncoding(format, true, kEncodingShiftJis);
    return WritePresetValue(text, kQrFormatDataKey, PresetValueType::kText, format.data());
  }
  qr_family::WritePresetLine(text, key, p, QrKeyOf);
}

void WriteQrPresetLines(std::string& text, QrParams& p) {
  StartRecordPreset(text, p.header.presetName, sizeof p.header.presetName);
  for (std::string_view key : kQrPresetOrder) WriteQrPresetLine(text, key, p);
  WriteColorPreset(text, p.colorSettings);
}

}  // namespace

void WriteQrPreset(std::string& text, const ParamsHeader& block) {
  // The block is about 330 KB of text fields, so the copy goes on the heap. The caller's const
  // block is never handed to the key table.
  const auto p = std::make_unique<QrParams>(QrBlock(block));  // the key table hands out writable fields
  WriteQrPresetLines(text, *p);
}

void ReadQrPreset(std::string_view record, QrParams& p, std::int16_t n) {
  const bool initial = n == kDefaultSettingIndex;
  for (const QrKey& k : kQrKeys) {
    if (initial && k.key == "U") continue;  // the initial settings keep the panel's GS1 flag
    if (ReadRecordKeyPreset(record, k, p)) continue;
    // A missing key takes its default only when the table marks it kDefault, and never for "S" or
    // "a", which keep their current values.
    if (k.missing == RecordMissing::kDefault && !QrPresetKeeps(k.key)) ApplyRecordMissingDefault(k, p);
  }
  // dataFormatKind is clamped here, before the test below uses it to decide whether the data is
  // read.
  HoldReadCode(p.dataFormatKind, 0, 0, kQrLastDataFormatKind);
  qr_family::ReadPresetHandKeys(record, p);
  std::string value;
  // When there is no "P" line, an empty text is stored, which clears the format data.
  qr_family::StorePresetText(p.formatData, sizeof p.formatData,
                             FindPresetValue(record, kQrFormatDataKey, &value) ? value : std::string_view{});
  // Only kinds 0 and 17 read the data line; every other kind leaves the data as it stands.
  if (p.dataFormatKind == 0 || p.dataFormatKind == kQrLastDataFormatKind) qr_family::ReadPresetData(record, p);
  if (initial) {
    qr_family::ApplyInitialSettings(p);
    // The initial settings always turn the logo guide off and replace the data with the sample for
    // the GS1 flag.
    p.logoGuide = 0;
    StoreQrSampleData(p);
  }
  // Clamping comes last, so values read by the table, the hand-written keys and the initial
  // settings all end within range.
  ClampQrParams(p);
}

void ReadQrPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadQrPreset(record, QrBlock(block), n);
}
