/*
 * Converts the general preferences to and from their preset record. Writing emits each option
 * under its key. Reading fills each option back in and uses 0 for missing keys. First use starts
 * from the factory values and then initialises the preset block.
 */
#include "plugin/presets/prefs_preset.h"

#include <algorithm>
#include <cstring>

#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_number_rule.h"
#include "plugin/presets/preset_store.h"

void WritePrefsPresetBlock(std::string& text, const QAVIPrefsData& prefs) {
  // strnlen bounds the name by its field, so a name with no terminator is cut at the field's end.
  StartPresetRecord(text, std::string_view(prefs.header.presetName,
                                           strnlen(prefs.header.presetName, sizeof prefs.header.presetName)));
  const std::int32_t jisX0213 = 1;  // always on
  WritePresetValue(text, "A", PresetValueType::kFlag, &prefs.legacyBearerOrigin);
  WritePresetValue(text, "B", PresetValueType::kFlag, &prefs.reserved);
  WritePresetValue(text, "C", PresetValueType::kFlag, &prefs.roundEndsAllowed);
  WritePresetValue(text, "Ff", PresetValueType::kShort, &prefs.anchor);
  WritePresetValue(text, "a", PresetValueType::kFlag, &prefs.ignoreTrailingLineBreaks);
  WritePresetValue(text, "b", PresetValueType::kFlag, &jisX0213);
  // The option is narrowed to 16 bits to match the kShort type it is written with.
  const std::int16_t documentRunOption = static_cast<std::int16_t>(prefs.documentRunOption);
  WritePresetValue(text, "c", PresetValueType::kShort, &documentRunOption);
}

void ReadPrefsPresetBlock(std::string_view record, QAVIPrefsData& prefs, std::int16_t n) {
  // When n equals kDefaultSettingIndex, every option becomes 0 without the record being consulted.
  const bool initial = n == kDefaultSettingIndex;
  auto flag = [&](const char* key, std::int32_t* field) {
    if (initial || !ReadPresetValue(record, key, PresetValueType::kFlag, field)) *field = 0;
  };
  flag("A", &prefs.legacyBearerOrigin);
  flag("B", &prefs.reserved);
  flag("C", &prefs.roundEndsAllowed);
  if (initial || !ReadPresetValue(record, "Ff", PresetValueType::kShort, &prefs.anchor)) prefs.anchor = 0;
  // An anchor outside 0 to 8 is noted before it is clamped. For example, 12 is noted and stored as
  // 8, and -1 becomes 0.
  if (prefs.anchor < 0 || prefs.anchor > 8) NoteRefusedPresetNumber("シンボル生成時の原点");
  prefs.anchor = std::clamp<std::int16_t>(prefs.anchor, 0, 8);
  flag("a", &prefs.ignoreTrailingLineBreaks);
  flag("c", &prefs.documentRunOption);
  prefs.jisX0213 = 1;
}

AIErr InitPrefsFromPresets(QAVIPrefsData* prefs) {
  SetDefaultPrefs(prefs);
  return InitialisePresetBlock(&prefs->header);
}
