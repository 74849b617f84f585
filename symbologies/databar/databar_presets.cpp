/*
 * Turns a DataBar record into preset text and back. WriteRssPreset walks the family's preset key
 * order, writes each key that has a field, then adds the colour lines. ReadRssPreset walks the
 * whole key table: it treats alignment, ratio and excluded-character keys separately and passes
 * other missing keys to ApplyRssMissing. It then applies the initial-setting overrides, reads the
 * colours and calls ClampRssParams, in that order. The per-family wrappers reach the record
 * through its header for the preset table.
 */
#include "symbologies/databar/databar_presets.h"

#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/record_schema.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/databar/databar_keys.h"
#include "symbologies/databar/databar_params_ops.h"

void WriteRssPreset(std::string& text, const Params_RSS& block, RssFamily family) {
  Params_RSS p = block;  // the key table hands out writable fields
  StartRecordPreset(text, p.header.presetName, sizeof p.header.presetName);
  // Keys with no table entry or no field are skipped.
  for (std::string_view key : RssPresetOrder(family)) {
    const RssKey* k = FindRssKey(family, key);
    if (k && k->field) WriteRecordPresetValue(text, key, k->value, k->field(p));
  }
  WriteColorPreset(text, p.colorSettings);
}

void ReadRssPreset(std::string_view record, Params_RSS& p, std::int16_t n, RssFamily family) {
  // Starts at the standard ratio, and the latest ratio key read is carried into ApplyRssMissing
  // for later keys.
  double ratio = kRssCompositeLineRatio;
  for (const RssKey& k : kRssKeys) {
    const std::string_view key = k.keyOf(family);
    // Skips keys the family does not have (an empty name) and constant keys.
    if (key.empty() || k.preset == RssMissing::kConstant) continue;
    if (k.preset == RssMissing::kAlignment) {
      std::int16_t alignment = 0;
      if (ReadPresetValue(record, key, PresetValueType::kShort, &alignment))
        p.linearPlacement = RssPlacementOfAlignment(alignment);
      continue;
    }
    if (k.preset == RssMissing::kRatio) {
      double value = kRssCompositeLineRatio;
      // An absent or unreadable ratio key restores the standard 1.2.
      ratio = ReadPresetValue(record, key, PresetValueType::kDouble, &value) ? value : kRssCompositeLineRatio;
      continue;
    }
    if (k.value == RecordValue::kPlain) {
      std::string excluded;
      // Text that does not fit the 32-byte field is ignored, so the field keeps its value.
      if (FindPresetValue(record, key, &excluded) && PresetTextFits(excluded, sizeof p.excluded))
        StoreRssExcluded(p, family, excluded);
      continue;
    }
    if (!ReadRecordPresetValue(record, key, k.value, k.field(p), k.capacity)) ApplyRssMissing(k.preset, k, p, ratio);
  }
  // The initial-setting overrides come after the keys, so they win over what the record held.
  if (n == kDefaultSettingIndex) {
    p.opacity = 0;
    p.linearPlacement = p.compositePlacement = 4;
    StoreRssLinearData(p, RssFactoryLinearData(family));
    StoreRssExcluded(p, family, {});
    for (TextStyle* style : {&p.linearStyle, &p.compositeStyle}) {
      // Emptied before ResolveTextFont, so the style is looked up again rather than kept from the
      // record.
      style->fontName[0] = 0;
      ResolveTextFont(*style, kRssTextHeightMm);
    }
  }
  ReadColorPreset(record, p.colorSettings);
  // Clamping comes last, so it covers the overrides and the colour lines too.
  ClampRssParams(p, family);
}

void WriteRss14Preset(std::string& text, const ParamsHeader& block) {
  WriteRssPreset(text, RssBlock(block), RssFamily::k14);
}
void WriteRssExpandedPreset(std::string& text, const ParamsHeader& block) {
  WriteRssPreset(text, RssBlock(block), RssFamily::kExpanded);
}
void WriteRssLimitedPreset(std::string& text, const ParamsHeader& block) {
  WriteRssPreset(text, RssBlock(block), RssFamily::kLimited);
}
void ReadRss14Preset(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadRssPreset(record, RssBlock(block), n, RssFamily::k14);
}
void ReadRssExpandedPreset(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadRssPreset(record, RssBlock(block), n, RssFamily::kExpanded);
}
void ReadRssLimitedPreset(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadRssPreset(record, RssBlock(block), n, RssFamily::kLimited);
}

template <RssFamily F>
void SetRssFactoryValuesOf(ParamsHeader& block) {
  SetRssFactoryValues(RssBlock(block), F);
}
template void SetRssFactoryValuesOf<RssFamily::k14>(ParamsHeader&);
template void SetRssFactoryValuesOf<RssFamily::kExpanded>(ParamsHeader&);
template void SetRssFactoryValuesOf<RssFamily::kLimited>(ParamsHeader&);
