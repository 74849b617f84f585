#include "symbologies/linear/code93/code93_tags.h"

#include <cstring>
#include <span>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/code93/code93_keys.h"
#include "symbologies/linear/code93/code93_params_ops.h"

namespace {

constexpr const char* kMarkerKey = "VKT_pvdla_CODE93__";
constexpr std::string_view kMarkerValue = "QAVI4";

AIErr WriteKey(AIArtHandle group, const Code93Key& k, Code93Params& p) {
  const std::string key(k.key);
  const Code93FieldRef field = k.field(p);
  switch (k.value) {
    case Code93KeyValue::kFlag: return WriteBoolTag(group, key.c_str(), *std::get<std::int32_t*>(field) != 0);
    case Code93KeyValue::kShort: return WriteShortTag(group, key.c_str(), *std::get<std::int16_t*>(field));
    case Code93KeyValue::kLong: return WriteLongTag(group, key.c_str(), *std::get<std::int32_t*>(field));
    case Code93KeyValue::kReal: return WriteRealTag(group, key.c_str(), *std::get<double*>(field));
    case Code93KeyValue::kPascal: {
      const std::uint8_t* text = std::get<std::uint8_t*>(field);
      return k.missing == Code93KeyMissing::kPartly ? WritePascalTagLenient(group, key.c_str(), text)
                                                    : WritePascalTag(group, key.c_str(), text);
    }
    case Code93KeyValue::kPlain: {
      // A list the host refuses to store as a text is left out.
      const AIErr err = WriteStringTag(group, key.c_str(), p.excludedText());
      return err == kTagWrongTypeErr ? kNoErr : err;
    }
  }
  return kNoErr;
}

AIErr ReadKey(AIArtHandle group, const Code93Key& k, const std::string& key, bool older, Code93Params& p) {
  const Code93FieldRef field = k.field(p);
  switch (k.value) {
    case Code93KeyValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case Code93KeyValue::kShort: {
      if (!(older && k.key == "P")) return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
      // An older symbol kept only whether it had a frame.
      bool frame = false;
      if (AIErr err = ReadBoolTag(group, key.c_str(), &frame); err != kNoErr) return err;
      p.bearerKind = frame ? 0 : 2;
      return kNoErr;
    }
    case Code93KeyValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case Code93KeyValue::kReal: {
      double* v = std::get<double*>(field);
      if (AIErr err = ReadRealTag(group, key.c_str(), v); err != kNoErr) return err;
      if (older && k.fixedInOlder) *v = OlderFixedPointValue(*v);
      return kNoErr;
    }
    case Code93KeyValue::kPascal: {
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
    case Code93KeyValue::kPlain: {
      char text[sizeof p.excludedChars] = {};
      if (AIErr err = ReadStringTag(group, key.c_str(), std::span<char>(text)); err != kNoErr) return err;
      std::memcpy(std::get<char*>(field), text, sizeof text);
      return kNoErr;
    }
  }
  return kNoErr;
}

}  // namespace

AIErr WriteCode93ArtTags(AIArtHandle group, const Code93Params* block) {
  if (!block) return kNoErr;
  Code93Params p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteStringTag(group, kMarkerKey, kMarkerValue); err != kNoErr) return err;
  for (const Code93Key& k : kCode93Keys)
    if (AIErr err = WriteKey(group, k, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colors);
}

AIErr ReadCode93ArtTags(AIArtHandle group, Code93Params* block) {
  if (!block) return kNoErr;
  Code93Params& p = *block;
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, kMarkerKey, &keys); err != kNoErr) return err;
  // Two-character keys came later and stand as they are in either layout.
  const auto keyOf = [&](std::string_view shortKey) {
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  // A missing data tag means the data could not be restored, whatever else is read.
  bool dataMissed = false;
  const auto finish = [&](AIErr err) {
    ClampCode93Params(p);
    return dataMissed && err == kNoErr ? kPartlyRestoredErr : err;
  };
  for (const Code93Key& k : kCode93Keys) {
    if (k.missing != Code93KeyMissing::kPartly) continue;
    const AIErr err = ReadKey(group, k, keyOf(k.key), keys.older(), p);
    if (err == kTagNotFoundErr)
      dataMissed = true;
    else if (err != kNoErr)
      return finish(err);
  }
  for (const Code93Key& k : kCode93Keys) {
    if (k.missing == Code93KeyMissing::kPartly) continue;
    const AIErr err = ReadKey(group, k, keyOf(k.key), keys.older(), p);
    if (err == kNoErr) continue;
    if (k.missing != Code93KeyMissing::kDefault || err != kTagNotFoundErr) return finish(err);
    ApplyCode93MissingDefault(k, p);
  }
  return finish(ReadColorTags(group, p.colors));
}
