#include "symbologies/linear/code128/code128_presets.h"

#include <cstring>

#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code128/code128_keys.h"
#include "symbologies/linear/code128/code128_params_ops.h"

namespace {

PresetValueType PresetTypeOf(Code128KeyValue v) {
  switch (v) {
    case Code128KeyValue::kFlag: return PresetValueType::kFlag;
    case Code128KeyValue::kShort: return PresetValueType::kShort;
    case Code128KeyValue::kLong: return PresetValueType::kLong;
    case Code128KeyValue::kReal: return PresetValueType::kDouble;
    case Code128KeyValue::kText: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const Code128FieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

bool IsSpecial(Code128Params& p, const Code128Key& k) { return Address(k.field(p)) == nullptr; }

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
  Code128Params p = Code128Block(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (const Code128Key& k : kCode128Keys) {
    if (k.key == "W") {
      WritePresetValue(text, k.key, PresetValueType::kPascal, p.data);
    } else if (k.key == "X") {
      WritePresetValue(text, k.key, PresetValueType::kText, p.excluded);
    } else if (k.key == "b") {
      const std::int32_t best = p.codeSetMode != static_cast<std::int16_t>(Code128CodeSetMode::kEdited) ? 1 : 0;
      WritePresetValue(text, k.key, PresetValueType::kFlag, &best);
    } else if (k.key == "g") {
      WritePresetValue(text, k.key, PresetValueType::kShort, &p.codeSetMode);
    } else {
      WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
    }
  }
  WriteColorPreset(text, p.colors);
}

void ReadCode128Preset(std::string_view record, Code128Params& p, std::int16_t n) {
  const bool initial = n == kDefaultSettingIndex;
  for (const Code128Key& k : kCode128Keys) {
    if (IsSpecial(p, k)) continue;
    // The initial settings keep the panel's GS1 and payment flags.
    if (initial && (k.key == "a" || k.key == "e")) continue;
    if (ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(k.field(p)))) continue;
    if (!k.required) {
      const Code128FieldRef field = k.field(p);
      if (auto* i32 = std::get_if<std::int32_t*>(&field)) **i32 = static_cast<std::int32_t>(k.missingValue);
      if (auto* i16 = std::get_if<std::int16_t*>(&field)) **i16 = static_cast<std::int16_t>(k.missingValue);
      if (auto* real = std::get_if<double*>(&field)) **real = k.missingValue;
    }
  }
  std::uint8_t data[256] = {};
  if (ReadPresetValue(record, "W", PresetValueType::kPascal, data)) std::memcpy(p.data, data, sizeof data);
  if (initial) {
    StoreCode128Excluded(p, {});
  } else {
    std::string_view excluded;
    StoreCode128Excluded(p, FindPresetValue(record, "X", &excluded) ? excluded : std::string_view{});
  }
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
      p.textStyle.fontName[0] = 0;
      ResolveTextFont(p.textStyle, kCode128TextHeightMm);
    }
    p.codeSetMode = static_cast<std::int16_t>(Code128CodeSetMode::kBest);
  }
  SettleCode128Gs1(p);
  ReadColorPreset(record, p.colors);
  ClampCode128Params(p);
}

void ReadCode128PresetOf(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadCode128Preset(record, Code128Block(block), n);
}

template <bool Gs1>
void SetCode128FactoryValuesOf(ParamsHeader& block) {
  SetCode128FactoryValues(Code128Block(block), Gs1);
}
template void SetCode128FactoryValuesOf<false>(ParamsHeader&);
template void SetCode128FactoryValuesOf<true>(ParamsHeader&);
