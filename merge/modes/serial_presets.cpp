/*
 * Defines the serial mode's preset key table by appending its own keys (copy count, serial mode,
 * array layout and option flags) after the shared page-grid keys, and uses that one table both to
 * write a settings record and to read one back. Reading runs the shared key reader, then pulls the
 * results into the mode's ranges. The start-up values begin from the shared defaults and add the
 * mode's preset file names, mode and copy count.
 */
#include "merge/modes/serial_presets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "plugin/presets/preset_file_format.h"

namespace {

using SerialPresetCheck = PageSettingsPresetKey::Check;

// Each entry gives a key letter, its value type, the byte offset of its PageSettings field, the
// range check applied on reading, and a last value that matches what the header gives an absent
// key.
#define SERIAL_FIELD(f) offsetof(PageSettings, f)
// The keys after A-J, in the record's order.
constexpr PageSettingsPresetKey kSerialTailKeys[] = {
    {"L", PresetValueType::kLong, SERIAL_FIELD(copyCount), SerialPresetCheck::kAny, NAN},
    {"M", PresetValueType::kShort, SERIAL_FIELD(artboardsPerDocument), SerialPresetCheck::kCount, 1},
    {"N", PresetValueType::kFlag, SERIAL_FIELD(fixedAtUnitSize), SerialPresetCheck::kFlag, 0},
    {"O", PresetValueType::kShort, SERIAL_FIELD(serialMode), SerialPresetCheck::kAny, 0},
    {"P", PresetValueType::kDouble, SERIAL_FIELD(arraysWidth), SerialPresetCheck::kTotal, 0},
    {"Q", PresetValueType::kDouble, SERIAL_FIELD(arraysHeight), SerialPresetCheck::kTotal, 0},
    {"R", PresetValueType::kDouble, SERIAL_FIELD(arrayGapX), SerialPresetCheck::kLength, 0},
    {"S", PresetValueType::kDouble, SERIAL_FIELD(arrayGapY), SerialPresetCheck::kLength, 0},
    {"T", PresetValueType::kShort, SERIAL_FIELD(arrayColumns), SerialPresetCheck::kCount, 1},
    {"U", PresetValueType::kShort, SERIAL_FIELD(arrayRows), SerialPresetCheck::kCount, 1},
    {"V", PresetValueType::kShort, SERIAL_FIELD(arrayOrder), SerialPresetCheck::kOrder, 0},
    {"W", PresetValueType::kFlag, SERIAL_FIELD(fixedAtArraySize), SerialPresetCheck::kFlag, 0},
    {"X", PresetValueType::kFlag, SERIAL_FIELD(arrayOfArrays), SerialPresetCheck::kFlag, 0},
    {"Y", PresetValueType::kFlag, SERIAL_FIELD(keepAssignment), SerialPresetCheck::kFlag, 1},
    {"a", PresetValueType::kFlag, SERIAL_FIELD(cutAndStack), SerialPresetCheck::kFlag, 0},
};
#undef SERIAL_FIELD

constexpr std::size_t kSerialKeyCount = kPageGridPresetKeyCount + std::size(kSerialTailKeys);

// Built once on the first call and shared afterwards; the grid keys fill the first
// kPageGridPresetKeyCount slots and the tail keys the rest, so the array size must stay the sum of
// both counts.
const std::array<PageSettingsPresetKey, kSerialKeyCount>& SerialPresetKeys() {
  static const auto keys = [] {
    std::array<PageSettingsPresetKey, kSerialKeyCount> all{};
    const auto grid = PageGridPresetKeys();
    std::copy(grid.begin(), grid.end(), all.begin());
    std::copy(std::begin(kSerialTailKeys), std::end(kSerialTailKeys), all.begin() + kPageGridPresetKeyCount);
    return all;
  }();
  return keys;
}

}  // namespace

void SetSerialStartValues(PageSettings* s) {
  SetDefaultPageSettings(s);
  // Both names are zeroed in full first, so no bytes left by the defaults remain after the copied
  // name's terminator.
  std::memset(s->header.presetFile, 0, sizeof s->header.presetFile);
  std::memset(s->header.oldPresetFile, 0, sizeof s->header.oldPresetFile);
  std::strcpy(s->header.presetFile, kSerialPresetFile);
  std::strcpy(s->header.oldPresetFile, kSerialOldPresetFile);
  s->serialMode = kSerialModeNumbers;
  s->copyCount = kSerialStartCopyCount;
}

void WriteSerialPreset(std::string& text, const PageSettings& settings) {
  WritePageSettingsKeys(text, settings, SerialPresetKeys());
}

int ReadSerialPreset(std::string_view record, PageSettings* s, std::int16_t index) {
  const int found = ReadPageSettingsKeys(record, s, SerialPresetKeys());
  // A record may hold any copy count or mode (checks kAny), so both are forced into range here:
  // copyCount 0 becomes 1, serialMode 5 becomes 0.
  if (s->copyCount < 1) s->copyCount = 1;
  if (s->serialMode != kSerialModeNumbers && s->serialMode != kSerialModeDuplicates) s->serialMode = kSerialModeNumbers;
  if (index == kDefaultSettingIndex) {
    s->artboardsPerDocument = 1;
    s->keepAssignment = 1;
  }
  // The start-record option is never taken from a preset.
  s->keepStartRecord = 0;
  // The shared reader's result, taken before the corrections above.
  return found;
}
