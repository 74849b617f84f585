/*
 * Stores the magazine block as tags on an art group and restores it from them. Writing puts a
 * marker first, then each key of kMagzKeys in table order, with the four labels after "d" as a
 * UTF-8 tag and a Shift_JIS length-prefixed copy, then the colours. Reading gets the key names and
 * the older flag from the marker through ParamTagKeys. It reads the data and add-on first, so that
 * their absence is reported as partly restored. Every exit goes through one step that clamps the
 * block.
 */
#include "symbologies/eanupc/magazine/magazine_tags.h"

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/color_settings.h"
#include "plugin/text_encoding.h"
#include "symbologies/eanupc/magazine/magazine_keys.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"

namespace {

constexpr const char* kMarkerKey = "VKT_pvdla_MAGZ__";
constexpr std::string_view kMarkerValue = "QAVI4";

AIErr WriteKey(AIArtHandle group, const MagzKey& k, MagzParams& p) {
  const std::string key(k.key);
  const MagzFieldRef field = k.field(p);
  switch (k.value) {
    // A flag is written as a bool of its value being nonzero.
    case MagzKeyValue::kFlag: return WriteBoolTag(group, key.c_str(), *std::get<std::int32_t*>(field) != 0);
    case MagzKeyValue::kShort: return WriteShortTag(group, key.c_str(), *std::get<std::int16_t*>(field));
    case MagzKeyValue::kLong: return WriteLongTag(group, key.c_str(), *std::get<std::int32_t*>(field));
    case MagzKeyValue::kReal: return WriteRealTag(group, key.c_str(), *std::get<double*>(field));
    case MagzKeyValue::kText: {
      const std::uint8_t* text = std::get<std::uint8_t*>(field);
      // The data and add-on (kPartly) are written with the lenient Pascal writer; other text keys
      // use the plain one.
      return k.missing == MagzKeyMissing::kPartly ? WritePascalTagLenient(group, key.c_str(), text)
                                                  : WritePascalTag(group, key.c_str(), text);
    }
  }
  return kNoErr;
}

AIErr WriteLabels(AIArtHandle group, MagzParams& p) {
  for (const MagzLabelKey& l : kMagzLabelKeys) {
    const std::string utf8(l.field(p), strnlen(l.field(p), l.bytes));
    if (AIErr err = WriteStringTag(group, std::string(l.utf8Key).c_str(), utf8); err != kNoErr) return err;
    // The Shift_JIS copy for older versions; a text the host cannot convert is written empty.
    char sjis[256] = {};
    std::memcpy(sjis, utf8.data(), utf8.size());
    ConvertTextInPlace(sjis);
    std::uint8_t pascal[256] = {};
    // The length is capped at 255 so it fits the length byte. For example, the default "雑誌" is 6
    // bytes in UTF-8 and 4 in Shift_JIS.
    pascal[0] = static_cast<std::uint8_t>(strnlen(sjis, 255));
    std::memcpy(pascal + 1, sjis, pascal[0]);
    if (AIErr err = WritePascalTagLenient(group, std::string(l.sjisKey).c_str(), pascal); err != kNoErr) return err;
  }
  return kNoErr;
}

AIErr ReadKey(AIArtHandle group, const MagzKey& k, const std::string& key, bool older, MagzParams& p) {
  const MagzFieldRef field = k.field(p);
  switch (k.value) {
    case MagzKeyValue::kFlag: return ReadBoolTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case MagzKeyValue::kShort: return ReadShortTag(group, key.c_str(), std::get<std::int16_t*>(field));
    case MagzKeyValue::kLong: return ReadLongTag(group, key.c_str(), std::get<std::int32_t*>(field));
    case MagzKeyValue::kReal: {
      double* v = std::get<double*>(field);
      if (AIErr err = ReadRealTag(group, key.c_str(), v); err != kNoErr) return err;
      // Keys marked fixedInOlder are recomputed through MagzOlderFixedValue when the symbol is an
      // older one.
      if (older && k.fixedInOlder) *v = MagzOlderFixedValue(*v);
      return kNoErr;
    }
    case MagzKeyValue::kText: {
      // Reading into a local buffer leaves the field as it was when the read fails.
      std::uint8_t text[256] = {};
      if (AIErr err = ReadPascalTag(group, key.c_str(), text); err != kNoErr) return err;
      std::memcpy(std::get<std::uint8_t*>(field), text, sizeof text);
      return kNoErr;
    }
  }
  return kNoErr;
}

// One label text: the UTF-8 tag, else its Shift_JIS copy converted; empty when neither is there.
AIErr ReadLabel(AIArtHandle group, const MagzLabelKey& l, const ParamTagKeys& keys, MagzParams& p) {
  std::string utf8;
  AIErr err = ReadStringTag(group, keys.Key(l.utf8Key).c_str(), &utf8);
  if (err == kNoErr) {
    SetMagzTextField(l.field(p), l.bytes, utf8);
    return kNoErr;
  }
  // Only "not found" falls back to the Shift_JIS copy; any other error is passed on.
  if (err != kTagNotFoundErr) return err;
  std::string sjis;
  err = ReadStringTag(group, keys.Key(l.sjisKey).c_str(), &sjis);
  if (err == kTagNotFoundErr) {
    SetMagzTextField(l.field(p), l.bytes, {});
    return kNoErr;
  }
  if (err != kNoErr) return err;
  // Room for the longest UTF-8 form of 255 Shift_JIS bytes; then cut to the field.
  char buffer[800] = {};
  // The copy is capped at 255 bytes, and the zeroed buffer ends the text after conversion.
  std::memcpy(buffer, sjis.data(), std::min(sjis.size(), std::size_t{255}));
  ConvertTextEncoding(buffer, false, kEncodingShiftJis);
  // SetMagzTextField cuts the converted text at a character boundary to fit the field.
  SetMagzTextField(l.field(p), l.bytes, std::string_view(buffer, strnlen(buffer, sizeof buffer)));
  return kNoErr;
}

}  // namespace

AIErr WriteMagzArtTags(AIArtHandle group, const MagzParams* block) {
  if (!block) return kNoErr;
  // The block is copied because the key table's field accessors need a writable block.
  MagzParams p = *block;  // the key table hands out writable fields
  if (AIErr err = WriteStringTag(group, kMarkerKey, kMarkerValue); err != kNoErr) return err;
  for (const MagzKey& k : kMagzKeys) {
    if (AIErr err = WriteKey(group, k, p); err != kNoErr) return err;
    // The labels follow "d", matching the order the reader expects.
    if (k.key == "d")
      if (AIErr err = WriteLabels(group, p); err != kNoErr) return err;
  }
  return WriteColorTags(group, p.colorSettings);
}

AIErr ReadMagzArtTags(AIArtHandle group, MagzParams* block) {
  if (!block) return kNoErr;
  MagzParams& p = *block;
  ParamTagKeys keys;
  if (AIErr err = ParamTagKeys::Read(group, kMarkerKey, &keys); err != kNoErr) return err;
  const auto keyOf = [&](std::string_view shortKey) {
    // One-character keys go through ParamTagKeys; longer keys are used as they stand.
    return shortKey.size() == 1 ? keys.Key(shortKey) : std::string(shortKey);
  };
  // The data, the add-on and the labels are tracked apart: a missing data or add-on tag means the
  // code could not be restored, whatever else was read; a label that has neither its UTF-8 tag nor
  // its Shift_JIS copy is left empty, which the symbol can be drawn with.
  bool dataMissed = false, addOnMissed = false;
  const auto finish = [&](AIErr err) {
    ClampMagzParams(p);
    // A missing data or add-on tag is reported over any other result, including a later read
    // error.
    return dataMissed || addOnMissed ? kPartlyRestoredErr : err;
  };

  for (const MagzKey& k : kMagzKeys) {
    if (k.missing != MagzKeyMissing::kPartly) continue;
    std::uint8_t text[256] = {};
    const AIErr err = ReadPascalTag(group, keyOf(k.key).c_str(), text);
    if (err == kTagNotFoundErr) {
      (k.key == "b" ? dataMissed : addOnMissed) = true;
      continue;
    }
    if (err != kNoErr) return finish(err);
    // The whole 256-byte buffer, length byte included, replaces the field.
    std::memcpy(std::get<std::uint8_t*>(k.field(p)), text, sizeof text);
  }
  for (const MagzKey& k : kMagzKeys) {
    if (k.missing == MagzKeyMissing::kPartly) continue;
    const AIErr err = ReadKey(group, k, keyOf(k.key), keys.older(), p);
    if (err != kNoErr) {
      // Any read error on a kDefault key applies its default, while other keys stop the read,
      // still through finish.
      if (k.missing != MagzKeyMissing::kDefault) return finish(err);
      ApplyMagzMissingDefault(k, p);
    }
    if (k.key == "d")
      for (const MagzLabelKey& l : kMagzLabelKeys)
        if (AIErr labelErr = ReadLabel(group, l, keys, p); labelErr != kNoErr) return finish(labelErr);
  }
  // The colours are read last, and their result goes through finish like every other exit.
  return finish(ReadColorTags(group, p.colorSettings));
}
