#include "symbologies/linear/code11/code11_tags.h"

#include <cstring>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code11/code11_record.h"

namespace {

constexpr const char* kMarkerKey = "VKT_pvdla_CODE11__";
constexpr std::string_view kMarkerValue = "QAVI4";

AIErr WriteKey(AIArtHandle group, const Code11Key& k, Code11Params& p) {
  const std::string key(k.key);
  const Code11FieldRef field = k.field(p);
  switch (k.value) {
    case Code11KeyValue::kFlag: return WriteBoolTag(group, key.c_str(), *std::get<std::int32_t*>(field) != 0);
    case Code11KeyValue::kShort: return WriteShortTag(group, key.c_str(), *std::get<std::int16_t*>(field));
    case Code11KeyValue::kLong: return WriteLongTag(group, key.c_str(), *std::get<std::int32_t*>(field));
    case Code11KeyValue::kReal: return WriteRealTag(group, key.c_str(), *std::get<double*>(field));
    case Code11KeyValue::kText: return WritePascalTag(group, key.c_str(), std::get<std::uint8_t*>(field));
  }
  return kNoErr;
}

AIErr ReadKey(AIArtHandle group, const Code11Key& k, const std::string& key, bool older, Code11Params& p) {
  const Code11FieldRef field = k.field(p);
  if (older && k.flagInOlder) {
    bool frame = false;
    if (AIErr err = ReadBoolTag(group, key.c_str(), &frame); err != kNoErr) return err;
    *std::get<std::int16_t*>(field) = frame ? 0 : 2;  // a frame, or no bearers
    return kNoErr;
  }
  switch (k.value) {
    case Code11KeyValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case Code11KeyValue::kShort: return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
    case Code11KeyValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case Code11KeyValue::kReal: {
      double* v = std::get<double*>(field);
      if (AIErr err = ReadRealTag(group, key.c_str(), v); err != kNoErr) return err;
      if (older && k.floatInOlder) *v = static_cast<double>(static_cast<float>(*v));
      return kNoErr;
    }
    case Code11KeyValue::kText: {
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
  }
  return kNoErr;
}

PresetValueType PresetTypeOf(Code11KeyValue v) {
  switch (v) {
    case Code11KeyValue::kFlag: return PresetValueType::kFlag;
    case Code11KeyValue::kShort: return PresetValueType::kShort;
    case Code11KeyValue::kLong: return PresetValueType::kLong;
    case Code11KeyValue::kReal: return PresetValueType::kDouble;
    case Code11KeyValue::kText: break;
  }
  return PresetValueType::kPascal;
}

void* Address(const Code11FieldRef& field) {
  return std::visit([](auto* f) -> void* { return f; }, field);
}

}  // namespace

AIErr WriteCode11ArtTags(AIArtHandle group, const Code11Params* block) {
  if (!block) return kNoErr;
  Code11Params p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteStringTag(group, kMarkerKey, kMarkerValue); err != kNoErr) return err;
  for (const Code11Key& k : kCode11Keys)
    if (AIErr err = WriteKey(group, k, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colors);
}

AIErr ReadCode11ArtTags(AIArtHandle group, Code11Params* block) {
  if (!block) return kNoErr;
  Code11Params& p = *block;
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, kMarkerKey, &keys); err != kNoErr) return err;
  // One-letter keys follow the layout; the two-character keys came later and keep their names.
  const auto keyOf = [&](std::string_view shortKey) {
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool dataMissed = false;
  const auto finish = [&](AIErr err) {
    ClampCode11Params(p);
    return dataMissed ? kPartlyRestoredErr : err;
  };

  // The data first: without it the reading goes on and ends with '!rSc'.
  std::uint8_t data[256] = {};
  if (const AIErr err = ReadPascalTag(group, keyOf("X").c_str(), data); err == kTagNotFoundErr)
    dataMissed = true;
  else if (err != kNoErr)
    return finish(err);
  else
    std::memcpy(p.data, data, sizeof data);

  if (keys.older()) {
    // Older symbols keep one check flag under "E": on, both check characters appended.
    bool check = false;
    if (AIErr err = ReadBoolTag(group, keyOf("E").c_str(), &check); err != kNoErr) return finish(err);
    p.checkOption = check ? 2 : 0;
    p.checkCount = static_cast<std::int16_t>(Code11CheckCount::kCAndK);
  }
  for (const Code11Key& k : kCode11Keys) {
    if (k.key == "X") continue;
    if (keys.older() && (k.key == "E" || k.key == "Y" || k.key == "Z")) continue;
    const AIErr err = ReadKey(group, k, keyOf(k.key), keys.older(), p);
    if (err == kNoErr) continue;
    if (k.missing == Code11KeyMissing::kDefault)
      ApplyCode11MissingDefault(k, p);
    else if (k.missing == Code11KeyMissing::kRequired)
      return finish(err);
  }
  // Older symbols had no gap of their own: the gap is one narrow element.
  if (keys.older()) p.charGap = p.narrowWidth;
  return finish(ReadColorTags(group, p.colors));
}

void WriteCode11Preset(std::string& text, const ParamsHeader& block) {
  Code11Params p = Code11Block(block);  // the key table hands out writable fields
  StartPresetRecord(text, std::string_view(p.header.presetName, strnlen(p.header.presetName, sizeof p.header.presetName)));
  for (std::string_view key : kCode11PresetKeyOrder) {
    const Code11Key& k = *FindCode11Key(key);
    WritePresetValue(text, k.key, PresetTypeOf(k.value), Address(k.field(p)));
  }
  WriteColorPreset(text, p.colors);
}

void ReadCode11Preset(std::string_view record, Code11Params& p, std::int16_t n) {
  for (std::string_view key : kCode11PresetKeyOrder) {
    const Code11Key& k = *FindCode11Key(key);
    if (!ReadPresetValue(record, k.key, PresetTypeOf(k.value), Address(k.field(p))) &&
        k.missing == Code11KeyMissing::kDefault)
      ApplyCode11MissingDefault(k, p);
  }
  if (n == kDefaultSettingIndex) {
    p.opacity = 0;
    p.textStyle.fontName[0] = 0;
    ResolveTextFont(p.textStyle, 0);
    p.textStyle.fontSize = StandardTextSize(0, kCode11StandardCapHeightPt);
  }
  ReadColorPreset(record, p.colors);
  ClampCode11Params(p);
}
