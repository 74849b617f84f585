#include "symbologies/linear/itf/itf_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/barcode_types.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_keys.h"
#include "symbologies/linear/itf/itf_params_ops.h"

namespace {

std::string MarkerKey() { return std::string(MarkerOf(BarcodeKind::kItf).written); }
constexpr std::string_view kMarkerValue = "QAVI4";

AIErr WriteKey(AIArtHandle group, const ItfKey& k, ItfParams& p) {
  const std::string key(k.key);
  const ItfFieldRef field = k.field(p);
  switch (k.value) {
    case ItfKeyValue::kFlag: return WriteBoolTag(group, key.c_str(), *std::get<std::int32_t*>(field) != 0);
    case ItfKeyValue::kShort: return WriteShortTag(group, key.c_str(), *std::get<std::int16_t*>(field));
    case ItfKeyValue::kLong: return WriteLongTag(group, key.c_str(), *std::get<std::int32_t*>(field));
    case ItfKeyValue::kReal: return WriteRealTag(group, key.c_str(), *std::get<double*>(field));
    case ItfKeyValue::kText: {
      const std::uint8_t* text = std::get<std::uint8_t*>(field);
      return k.missing == ItfKeyMissing::kPartly ? WritePascalTagLenient(group, key.c_str(), text)
                                                 : WritePascalTag(group, key.c_str(), text);
    }
  }
  return kNoErr;
}

AIErr ReadKey(AIArtHandle group, const ItfKey& k, const std::string& key, bool older, ItfParams& p) {
  const ItfFieldRef field = k.field(p);
  switch (k.value) {
    case ItfKeyValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case ItfKeyValue::kShort: return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
    case ItfKeyValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case ItfKeyValue::kReal: {
      double* v = std::get<double*>(field);
      if (AIErr err = ReadRealTag(group, key.c_str(), v); err != kNoErr) return err;
      if (older && k.fixedInOlder) *v = OlderFixedPointValue(*v);
      return kNoErr;
    }
    case ItfKeyValue::kText: {
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
  }
  return kNoErr;
}

}  // namespace

AIErr WriteItfArtTags(AIArtHandle group, const ItfParams* block) {
  if (!block) return kNoErr;
  ItfParams p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteStringTag(group, MarkerKey().c_str(), kMarkerValue); err != kNoErr) return err;
  for (const ItfKey& k : kItfKeys)
    if (AIErr err = WriteKey(group, k, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colors);
}

AIErr ReadItfArtTags(AIArtHandle group, ItfParams& p) {
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, MarkerKey(), &keys); err != kNoErr) return err;
  // One-letter keys follow the layout; the two-character keys came later and keep their names.
  const auto keyOf = [&](std::string_view shortKey) {
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool partly = false;
  const auto finish = [&](AIErr err) {
    ClampItfParams(p);
    return partly ? kPartlyRestoredErr : err;
  };

  // The data first: it may be missing, and data longer than the encoder takes is refused.
  {
    std::uint8_t text[256] = {};
    const AIErr err = ReadPascalTag(group, keyOf("b").c_str(), text);
    if (err == kTagNotFoundErr || (err == kNoErr && text[0] > kItfMaxDataBytes))
      partly = true;
    else if (err != kNoErr)
      return finish(err);
    else
      std::memcpy(p.data, text, sizeof text);
  }

  for (const ItfKey& k : kItfKeys) {
    if (k.missing == ItfKeyMissing::kPartly) continue;
    const AIErr err = ReadKey(group, k, keyOf(k.key), keys.older(), p);
    if (err == kNoErr) continue;
    switch (k.missing) {
      case ItfKeyMissing::kDefault: ApplyItfMissingDefault(k, p); break;
      case ItfKeyMissing::kRatio: {
        double wide = 0;
        p.wideRatio = ReadRealTag(group, keyOf("H").c_str(), &wide) == kNoErr
                          ? ItfRatioFromWideWidth(wide, p.narrowWidth)
                          : 2.5;
        break;
      }
      default: return finish(err);
    }
  }
  return finish(ReadColorTags(group, p.colors));
}

AIErr WriteItfArtTagsOf(AIArtHandle group, const ParamsHeader* block) {
  return WriteItfArtTags(group, block ? &reinterpret_cast<const ItfParams&>(*block) : nullptr);
}
AIErr ReadItfArtTagsOf(AIArtHandle group, ParamsHeader* block) { return ReadItfArtTags(group, ItfBlock(*block)); }
