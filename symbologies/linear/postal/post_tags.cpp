#include "symbologies/linear/postal/post_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "symbologies/linear/postal/post_keys.h"

namespace {

constexpr std::string_view kMarkerValue = "QAVI4";

const char* MarkerKey(PostPanel panel) {
  return panel == PostPanel::kJapanPost ? "VKT_pvdla_POST__" : "VKT_pvdla_PostNet__";
}

AIErr WriteKey(AIArtHandle group, const PostKey& k, PostParams& p) {
  const std::string key(k.key);
  const PostFieldRef field = k.field(p);
  switch (k.value) {
    case PostKeyValue::kFlag: return WriteBoolTag(group, key.c_str(), *std::get<std::int32_t*>(field) != 0);
    case PostKeyValue::kShort: return WriteShortTag(group, key.c_str(), *std::get<std::int16_t*>(field));
    case PostKeyValue::kLong: return WriteLongTag(group, key.c_str(), *std::get<std::int32_t*>(field));
    case PostKeyValue::kReal: return WriteRealTag(group, key.c_str(), *std::get<double*>(field));
    case PostKeyValue::kPascal: {
      const std::uint8_t* text = std::get<std::uint8_t*>(field);
      return k.missing == PostKeyMissing::kPartly ? WritePascalTagLenient(group, key.c_str(), text)
                                                  : WritePascalTag(group, key.c_str(), text);
    }
  }
  return kNoErr;
}

AIErr ReadKey(AIArtHandle group, const PostKey& k, const std::string& key, PostParams& p) {
  const PostFieldRef field = k.field(p);
  switch (k.value) {
    case PostKeyValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case PostKeyValue::kShort: return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
    case PostKeyValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case PostKeyValue::kReal: return ReadRealTag(group, key.c_str(), std::get<double*>(field));
    case PostKeyValue::kPascal: {
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
  }
  return kNoErr;
}

}  // namespace

AIErr WritePostArtTags(AIArtHandle group, const PostParams* block, PostPanel panel) {
  if (!block) return kNoErr;
  PostParams p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteStringTag(group, MarkerKey(panel), kMarkerValue); err != kNoErr) return err;
  for (const PostKey& k : kPostKeys)
    if (AIErr err = WriteKey(group, k, p); err != kNoErr) return err;
  return WriteColorTags(group, p.colors);
}

AIErr ReadPostArtTags(AIArtHandle group, PostParams* block, PostPanel panel) {
  if (!block) return kNoErr;
  PostParams& p = *block;
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, MarkerKey(panel), &keys); err != kNoErr) return err;
  // Two-character keys came later and stand as they are in either layout.
  const auto keyOf = [&](std::string_view shortKey) {
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  bool dataMissed = false;
  const auto finish = [&](AIErr err) {
    ClampPostParams(p, panel);
    return dataMissed && err == kNoErr ? kPartlyRestoredErr : err;
  };
  for (const PostKey& k : kPostKeys) {
    if (k.missing != PostKeyMissing::kPartly) continue;
    const AIErr err = ReadKey(group, k, keyOf(k.key), p);
    if (err == kTagNotFoundErr)
      dataMissed = true;
    else if (err != kNoErr)
      return finish(err);
  }
  bool textTagged = true;
  for (const PostKey& k : kPostKeys) {
    if (k.missing == PostKeyMissing::kPartly || (k.text && !textTagged)) continue;
    const AIErr err = ReadKey(group, k, keyOf(k.key), p);
    if (err == kNoErr) continue;
    if (err == kTagNotFoundErr && k.key == "O") {
      // A symbol without text tags: the text as a new symbol has it.
      textTagged = false;
      ResetPostText(p, panel);
      continue;
    }
    if (k.missing != PostKeyMissing::kDefault || err != kTagNotFoundErr) return finish(err);
    ApplyPostMissingDefault(k, p);
  }
  return finish(ReadColorTags(group, p.colors));
}

AIErr WritePostNetArtTags(AIArtHandle group, const ParamsHeader* block) { return WritePostNetArtTagsOf(group, block); }

AIErr ReadPostNetArtTags(AIArtHandle group, ParamsHeader* block, std::int32_t) {
  return ReadPostNetArtTagsOf(group, block);
}
