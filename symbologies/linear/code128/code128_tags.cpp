#include "symbologies/linear/code128/code128_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/code128/code128_keys.h"
#include "symbologies/linear/code128/code128_params_ops.h"

namespace {

constexpr const char* kMarker = "VKT_pvdla_CODE128_2__";
constexpr const char* kOlderMarker = "VKT_pvdla_CODE128__";
constexpr std::string_view kMarkerValue = "QAVI4";

bool IsSpecial(const Code128Key& k) {
  Code128Params probe{};
  const Code128FieldRef f = k.field(probe);
  const auto* i32 = std::get_if<std::int32_t*>(&f);
  return i32 && *i32 == nullptr;
}

AIErr WriteKey(AIArtHandle group, const Code128Key& k, Code128Params& p) {
  const std::string key(k.key);
  if (k.key == "W") return WritePascalTagLenient(group, key.c_str(), p.data);
  if (k.key == "X") {
    const AIErr err = WriteStringTag(group, key.c_str(), p.excludedText());
    return err == kTagWrongTypeErr ? kNoErr : err;
  }
  if (k.key == "b")
    return WriteBoolTag(group, key.c_str(), p.codeSetMode != static_cast<std::int16_t>(Code128CodeSetMode::kEdited));
  if (k.key == "g") return WriteShortTag(group, key.c_str(), p.codeSetMode);
  const Code128FieldRef field = k.field(p);
  switch (k.value) {
    case Code128KeyValue::kFlag: return WriteBoolTag(group, key.c_str(), *std::get<std::int32_t*>(field) != 0);
    case Code128KeyValue::kShort: return WriteShortTag(group, key.c_str(), *std::get<std::int16_t*>(field));
    case Code128KeyValue::kLong: return WriteLongTag(group, key.c_str(), *std::get<std::int32_t*>(field));
    case Code128KeyValue::kReal: return WriteRealTag(group, key.c_str(), *std::get<double*>(field));
    case Code128KeyValue::kText: return WritePascalTag(group, key.c_str(), std::get<std::uint8_t*>(field));
  }
  return kNoErr;
}

AIErr ReadKey(AIArtHandle group, const Code128Key& k, const std::string& key, bool older, Code128Params& p) {
  const Code128FieldRef field = k.field(p);
  if (older && k.flagInOlder) {
    bool frame = false;
    if (AIErr err = ReadBoolTag(group, key.c_str(), &frame); err != kNoErr) return err;
    *std::get<std::int16_t*>(field) = static_cast<std::int16_t>(frame ? 0 : 2);
    return kNoErr;
  }
  switch (k.value) {
    case Code128KeyValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case Code128KeyValue::kShort: return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
    case Code128KeyValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case Code128KeyValue::kReal: {
      double* v = std::get<double*>(field);
      if (AIErr err = ReadRealTag(group, key.c_str(), v); err != kNoErr) return err;
      if (older && k.floatInOlder) *v = static_cast<double>(static_cast<float>(*v));
      return kNoErr;
    }
    case Code128KeyValue::kText: {
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
  }
  return kNoErr;
}

void ApplyDefault(const Code128Key& k, Code128Params& p) {
  const Code128FieldRef field = k.field(p);
  if (auto* i32 = std::get_if<std::int32_t*>(&field)) **i32 = static_cast<std::int32_t>(k.missingValue);
  if (auto* i16 = std::get_if<std::int16_t*>(&field)) **i16 = static_cast<std::int16_t>(k.missingValue);
  if (auto* real = std::get_if<double*>(&field)) **real = k.missingValue;
}

// The data under the layout's key; the older layout stores codes as bytes after its code-set type.
AIErr ReadData(AIArtHandle group, const ParamTagKeys& keys, Code128Params& p, bool* partly) {
  std::uint8_t text[256] = {};
  const AIErr err = ReadPascalTag(group, keys.Key("W").c_str(), text);
  if (err == kTagNotFoundErr) {
    *partly = true;
  } else if (err != kNoErr) {
    return err;
  }
  if (!keys.older()) {
    if (err == kNoErr) std::memcpy(p.data, text, sizeof text);
    return kNoErr;
  }
  std::int16_t codeSetType = 0;
  if (AIErr typeErr = ReadShortTag(group, keys.Key("E").c_str(), &codeSetType); typeErr != kNoErr) return typeErr;
  if (err == kNoErr) {
    std::string data(reinterpret_cast<const char*>(text + 1), text[0]);
    ExpandCode128StoredData(data, codeSetType);
    StoreCode128Data(p, data);
  }
  return kNoErr;
}

}  // namespace

AIErr WriteCode128ArtTags(AIArtHandle group, const Code128Params* block) {
  if (!block) return kNoErr;
  Code128Params p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteStringTag(group, kMarker, kMarkerValue); err != kNoErr) return err;
  for (const Code128Key& k : kCode128Keys)
    if (AIErr err = WriteKey(group, k, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colors);
}

AIErr ReadCode128ArtTags(AIArtHandle group, Code128Params& p) {
  ParamTagKeys keys;
  if (ParamTagKeys::Read(group, kMarker, &keys) != kNoErr)
    if (AIErr err = ParamTagKeys::Read(group, kOlderMarker, &keys); err != kNoErr) return err;
  bool partly = false;
  const auto finish = [&](AIErr err) {
    SettleCode128Gs1(p);
    ClampCode128Params(p);
    return partly ? kPartlyRestoredErr : err;
  };
  if (AIErr err = ReadData(group, keys, p, &partly); err != kNoErr) return finish(err);

  // The required keys first, in their order, then the optional ones.
  for (bool required : {true, false}) {
    for (const Code128Key& k : kCode128Keys) {
      if (k.required != required || IsSpecial(k)) continue;
      const AIErr err = ReadKey(group, k, keys.Key(k.key), keys.older(), p);
      if (err == kNoErr) continue;
      if (required) return finish(err);
      ApplyDefault(k, p);
    }
  }
  char excluded[sizeof p.excluded] = {};
  if (ReadStringTag(group, keys.Key("X").c_str(), excluded) != kNoErr) excluded[0] = '\0';
  StoreCode128Excluded(p, excluded);
  if (ReadShortTag(group, keys.Key("g").c_str(), &p.codeSetMode) != kNoErr) {
    bool best = false;
    if (ReadBoolTag(group, keys.Key("b").c_str(), &best) != kNoErr) best = false;
    p.codeSetMode = static_cast<std::int16_t>(best ? Code128CodeSetMode::kBest : Code128CodeSetMode::kEdited);
  }
  return finish(ReadColorTags(group, p.colors));
}

AIErr WriteCode128ArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteCode128ArtTags(group, block ? &Code128Block(*block) : nullptr);
}
AIErr ReadCode128ArtTagsOf(AIArtHandle group, ParamsHeader* block) { return ReadCode128ArtTags(group, Code128Block(*block)); }
