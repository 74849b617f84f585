/*
 * Writes the hand-handled keys as art tags or preset lines from a HandFields view, and reads a
 * preset record's mode and module size with their fallbacks to the older keys.
 */
#include "symbologies/matrix/qr_family/qr_family_records.h"

namespace qr_family {

std::optional<AIErr> WriteHandTag(AIArtHandle group, std::string_view key, const HandFields& f) {
  const std::string k(key);
  // E is derived when written: effective mode 1 writes -2, whatever the stored choice.
  if (key == kQrOlderModeKey) return WriteShortTag(group, k.c_str(), QrOlderModeCode(f.effectiveMode, f.modeChoice));
  if (key == kQrModeKey) return WriteShortTag(group, k.c_str(), f.modeChoice);
  if (key == kQrModuleMmKey) return WriteRealTag(group, k.c_str(), QrModuleMm(f.moduleSize));
  if (key == kQrModulePtKey) return WriteRealTag(group, k.c_str(), f.moduleSize);
  if (key == kQrDataKey) return TextTagResult(WriteLongTextTag(group, k.c_str(), f.data));
  // nullopt tells WriteTag that the key is not a hand key, so it writes the key from its table
  // row.
  return std::nullopt;
}

bool WriteHandPresetLine(std::string& text, std::string_view key, const HandFields& f) {
  if (key == kQrOlderModeKey) {
    const std::int16_t older = QrOlderModeCode(f.effectiveMode, f.modeChoice);
    WritePresetValue(text, key, PresetValueType::kShort, &older);
  } else if (key == kQrModeKey) {
    WritePresetValue(text, key, PresetValueType::kShort, &f.modeChoice);
  } else if (key == kQrModuleMmKey) {
    const double mm = QrModuleMm(f.moduleSize);
    WritePresetValue(text, key, PresetValueType::kDouble, &mm);
  } else if (key == kQrModulePtKey) {
    WritePresetValue(text, key, PresetValueType::kDouble, &f.moduleSize);
  } else if (key == kQrDataKey) {
    // Control bytes as mnemonics: the text checks to the same symbol and stays on its line.
    const std::string data = QrMnemonicText(f.enteredData, f.lineEndCode, 0, nullptr);
    WritePresetValue(text, key, PresetValueType::kText, data.c_str());
  } else {
    // False sends WritePresetLine on to the key's table row.
    return false;
  }
  return true;
}

void ReadPresetModeAndSize(std::string_view record, std::int16_t& modeChoice, double& moduleSize, double fallback) {
  // J wins; E is mapped only when J is absent, and with neither key the caller's modeChoice stays.
  if (!ReadPresetValue(record, kQrModeKey, PresetValueType::kShort, &modeChoice)) {
    std::int16_t older = 0;
    if (ReadPresetValue(record, kQrOlderModeKey, PresetValueType::kShort, &older))
      modeChoice = QrModeChoiceOfOlderCode(older);
  }
  if (!ReadPresetValue(record, kQrModulePtKey, PresetValueType::kDouble, &moduleSize)) {
    double mm = 0;
    // n in points wins, then G in mm converted (0.3528 mm gives about 1 pt), then the fallback.
    moduleSize = ReadPresetValue(record, kQrModuleMmKey, PresetValueType::kDouble, &mm) ? QrModulePoints(mm) : fallback;
  }
}

}  // namespace qr_family
