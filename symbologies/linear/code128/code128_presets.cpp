/*
 * Writes and reads the key/value preset records of the CODE128 and GS1-128 parameter block.
 * Writing walks kCode128Keys, folds the code-set mode into the best-mode flag, then adds the
 * colour lines. Reading walks the same table, then takes the data, the excluded characters and the
 * code-set mode, then applies the initial-settings overrides. The last steps settle GS1, read the
 * colours and clamp, so whatever the record held ends within the setters' limits.
 */
#include "symbologies/linear/code128/code128_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code128/code128_keys.h"
#include "symbologies/linear/code128/code128_params_ops.h"

namespace {

// The initial settings of the utility-payment form of GS1-128.
void SetPaymentSample(Code128Params& p) {
  StoreCode128Data(p, kUtilityPaymentSampleData);
  p.topMargin = 0;
  p.bottomMargin = 0;
  p.barHeight = 10.0;
  p.moduleWidth = 0.169;
  p.textStyle.fontSize = 8.0;
  p.textOffset = 3.2;
  p.textPlacement = static_cast<std::int16_t>(Code128TextPlacement::kLeft);
}

}  // namespace

void WriteCode128Preset(std::string& text, const ParamsHeader& block) {
  // A copy, because the block is const while the key table's accessors hand out writable fields.
  Code128Params p = Code128Block(block);  // the key table hands out writable fields
  StartRecordPreset(text, p.header.presetName, sizeof p.header.presetName);
  for (const Code128Key& k : kCode128Keys) {
    if (k.key == kCode128BestModeKey) {
      // Every mode other than kEdited is written as 1.
      const std::int32_t best = p.codeSetMode != static_cast<std::int16_t>(Code128CodeSetMode::kEdited) ? 1 : 0;
      WritePresetValue(text, k.key, PresetValueType::kFlag, &best);
    } else {
      WriteRecordPresetValue(text, k.key, k.value, k.field(p));
    }
  }
  WriteColorPreset(text, p.colors);
}

void ReadCode128Preset(std::string_view record, Code128Params& p, std::int16_t n) {
  const bool initial = n == kDefaultSettingIndex;
  for (const Code128Key& k : kCode128Keys) {
    // Keys marked kPartly or kKeep are not read in this loop.
    if (k.missing == RecordMissing::kPartly || k.missing == RecordMissing::kKeep) continue;
    // The initial settings keep the panel's GS1 and payment flags.
    if (initial && (k.key == "a" || k.key == "e")) continue;
    // A key absent from the record takes its default only when marked kDefault; any other key
    // keeps its current value.
    if (!ReadRecordKeyPreset(record, k, p) && k.missing == RecordMissing::kDefault) ApplyRecordMissingDefault(k, p);
  }
  std::uint8_t data[256] = {};
  // The whole 256-byte Pascal string replaces the data only when "W" is found; otherwise the data
  // stay as they were.
  if (ReadPresetValue(record, "W", PresetValueType::kPascal, data)) std::memcpy(p.data, data, sizeof data);
  if (initial) {
    StoreCode128Excluded(p, {});
  } else {
    std::string excluded;
    const bool found = FindPresetValue(record, "X", &excluded);
    // An absent "X" clears the field; a value too long for it leaves the old characters in place.
    if (!found || PresetTextFits(excluded, sizeof p.excluded)) StoreCode128Excluded(p, excluded);
  }
  // A record without "g" falls back to the "b" flag; if "b" is also absent, best stays 0 and the
  // mode becomes kEdited.
  if (!ReadPresetValue(record, "g", PresetValueType::kShort, &p.codeSetMode)) {
    std::int32_t best = 0;
    ReadPresetValue(record, "b", PresetValueType::kFlag, &best);
    p.codeSetMode = static_cast<std::int16_t>(best ? Code128CodeSetMode::kBest : Code128CodeSetMode::kEdited);
  }
  if (initial) {
    p.opacity = 0;
    if (p.utilityPayment) {
      SetPaymentSample(p);
    } else {
      StoreCode128Data(p, p.gs1 ? kGs1_128SampleData : kCode128SampleData);
      // The font name is cleared so that ResolveTextFont chooses the font afresh.
      p.textStyle.fontName[0] = 0;
      ResolveTextFont(p.textStyle, kCode128TextHeightMm);
    }
    p.codeSetMode = static_cast<std::int16_t>(Code128CodeSetMode::kBest);
  }
  // Settling comes before the clamp, so the code-set mode it sets is range-checked too.
  SettleCode128Gs1(p);
  ReadColorPreset(record, p.colors);
  ClampCode128Params(p);
}

void ReadCode128PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadCode128Preset(record, Code128Block(block), n);
}

template <bool Gs1>
void SetCode128FactoryValuesOf(ParamsHeader& block) {
  // The template argument picks which panel's factory values are written into the block.
  SetCode128FactoryValues(Code128Block(block), Gs1);
}
template void SetCode128FactoryValuesOf<false>(ParamsHeader&);
template void SetCode128FactoryValuesOf<true>(ParamsHeader&);
