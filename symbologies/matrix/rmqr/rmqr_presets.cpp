#include "symbologies/matrix/rmqr/rmqr_presets.h"

#include <memory>

#include "plugin/presets/preset_file_format.h"
#include "symbologies/matrix/qr_family/qr_family_records.h"
#include "symbologies/matrix/rmqr/rmqr_keys.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"

namespace {

void WriteRmqrPresetLines(std::string& text, RmqrParams& p) {
  StartRecordPreset(text, p.header.presetName, sizeof p.header.presetName);
  for (std::string_view key : kRmqrPresetOrder) qr_family::WritePresetLine(text, key, p, RmqrKeyOf);
  WriteColorPreset(text, p.colorSettings);
}

}  // namespace

void WriteRmqrPreset(std::string& text, const ParamsHeader& block) {
  const auto p = std::make_unique<RmqrParams>(RmqrBlock(block));  // the key table hands out writable fields
  WriteRmqrPresetLines(text, *p);
}

void ReadRmqrPreset(std::string_view record, RmqrParams& p, std::int16_t n) {
  const bool initial = n == kDefaultSettingIndex;
  for (const RmqrKey& k : kRmqrKeys) {
    if (initial && k.key == "U") continue;  // the initial settings keep the panel's GS1 flag
    if (ReadRecordKeyPreset(record, k, p)) continue;
    // A missing text shown keeps its value in a preset, though a missing tag shows the text.
    if (k.missing == RecordMissing::kDefault && k.key != "a") ApplyRecordMissingDefault(k, p);
  }
  qr_family::ReadPresetHandKeys(record, p);
  qr_family::ReadPresetData(record, p);
  if (initial) {
    qr_family::ApplyInitialSettings(p);
    p.versionOrder = static_cast<std::int16_t>(RmqrVersionOrder::kHeight);
    StoreRmqrSampleData(p);
  }
  ClampRmqrParams(p);
}

void ReadRmqrPresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadRmqrPreset(record, RmqrBlock(block), n);
}
